// The browser build's network calls (BrowserFetch.browser.cpp, HttpClient.web.cpp,
// HttpDate.web.cpp): an Emscripten library, linked with --js-library wherever the net layer is.
mergeInto(LibraryManager.library, {
  // A transfer, numbered by the caller. Its answer comes back once, through pathlet_fetch_done,
  // with an outcome numbered as HttpResult::Outcome: 0 Answered, 1 Timeout, 2 NetworkError,
  // 3 TooLarge.
  pathlet_fetch_start__deps: ["malloc", "free"],
  pathlet_fetch_start: function (id, method, url, headers, body, bodyLength, timeoutMs, maxBytes) {
    const controller = new AbortController();
    Module.pathletFetches = Module.pathletFetches || new Map();
    Module.pathletFetches.set(id, controller);
    let timedOut = false;
    const timer = setTimeout(() => {
      timedOut = true;
      controller.abort();
    }, timeoutMs);
    const finish = (outcome, status, headerText, bytes, error) => {
      clearTimeout(timer);
      if (!Module.pathletFetches.delete(id)) return;
      const length = bytes ? bytes.length : 0;
      const pointer = _malloc(Math.max(1, length));
      if (length) HEAPU8.set(bytes, pointer);
      const headerPointer = allocateUTF8(headerText);
      const errorPointer = allocateUTF8(error);
      Module["_pathlet_fetch_done"](id, outcome, status, headerPointer, pointer, length, errorPointer);
      _free(pointer);
      _free(headerPointer);
      _free(errorPointer);
    };
    const init = {
      method: UTF8ToString(method),
      headers: UTF8ToString(headers)
        .split("\n")
        .filter((line) => line)
        .map((line) => {
          const colon = line.indexOf(":");
          return [line.slice(0, colon).trim(), line.slice(colon + 1).trim()];
        }),
      redirect: "manual",
      signal: controller.signal,
    };
    if (bodyLength > 0) init.body = HEAPU8.slice(body, body + bodyLength);
    fetch(UTF8ToString(url), init)
      .then(async (response) => {
        let headerText = "";
        response.headers.forEach((value, name) => {
          headerText += name + ": " + value + "\n";
        });
        // A redirect is never followed; the browser hides its status.
        const status = response.type === "opaqueredirect" ? 0 : response.status;
        const chunks = [];
        let size = 0;
        if (response.body) {
          const reader = response.body.getReader();
          for (;;) {
            const { done, value } = await reader.read();
            if (done) break;
            size += value.length;
            if (size > maxBytes) {
              controller.abort();
              finish(3, 0, "", null, "the answer is over " + maxBytes + " bytes");
              return;
            }
            chunks.push(value);
          }
        }
        const bytes = new Uint8Array(size);
        let at = 0;
        for (const chunk of chunks) {
          bytes.set(chunk, at);
          at += chunk.length;
        }
        finish(0, status, headerText, bytes, "");
      })
      .catch((error) => {
        if (timedOut) finish(1, 0, "", null, "no answer in " + timeoutMs + " ms");
        else if (controller.signal.aborted) finish(2, 0, "", null, "stopped");
        else finish(2, 0, "", null, String((error && error.message) || error));
      });
  },

  pathlet_fetch_abort: function (id) {
    const controller = Module.pathletFetches && Module.pathletFetches.get(id);
    if (controller) controller.abort();
  },

  // "scheme\nhost\nport\npath" as the page's URL parser reads the text, or "" when it is not a
  // URL. The caller frees the string.
  pathlet_url_parts__deps: ["malloc"],
  pathlet_url_parts: function (text) {
    let url;
    try {
      url = new URL(UTF8ToString(text));
    } catch (error) {
      return allocateUTF8("");
    }
    return allocateUTF8([url.protocol.replace(/:$/, ""), url.hostname, url.port, url.pathname].join("\n"));
  },

  // Seconds since 1970 of an HTTP date, NaN when the text is not one.
  pathlet_parse_http_date: function (text) {
    const when = Date.parse(UTF8ToString(text));
    return Number.isNaN(when) ? NaN : Math.floor(when / 1000);
  },
});
