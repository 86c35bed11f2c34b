// Node 18 and later have a global fetch(), which Emscripten 3.1.6 then takes to load the module
// from a path it cannot fetch. Under node the module's bytes are read from beside the script.
if (typeof process === "object" && typeof require === "function") {
  Module["wasmBinary"] = require("fs").readFileSync(process.argv[1].replace(/\.js$/, ".wasm"));
}
