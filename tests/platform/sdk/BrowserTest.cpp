#include "platform/sdk/Browser.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/sdk/internal/RecordingBrowser.h"
#include "support/TraceRecorder.h"

namespace {

using engine::Browser;
using engine::RecordingBrowser;

class BrowserTest : public ::testing::Test {
 protected:
  // The recorder's initialiser has run by the time this body does, although the member is declared
  // further down.
  BrowserTest() { Browser::SetBackend(recorder); }
  ~BrowserTest() override { Browser::SetBackend(nullptr); }
  std::shared_ptr<RecordingBrowser> recorder = std::make_shared<RecordingBrowser>();
};

TEST_F(BrowserTest, HttpsAddressesAreOpenedAndTraced) {
  test_support::TraceRecorder trace;
  for (const char* url : {"https://example.com/privacy", "HTTPS://Example.com",
                          "https://example.com:8443/a?b=c#d", "https://[2001:db8::1]/"}) {
    Browser::OpenURL(url);
  }
  EXPECT_EQ(recorder->opened(), (std::vector<std::string>{
                                    "https://example.com/privacy", "HTTPS://Example.com",
                                    "https://example.com:8443/a?b=c#d", "https://[2001:db8::1]/"}));
  EXPECT_EQ(trace.Json().front(), R"(browser:{"url":"https://example.com/privacy"})");
}

TEST_F(BrowserTest, EverythingElseIsRefusedWithOneErrorLine) {
  for (const char* url :
       {"", "http://example.com", "file:///etc/passwd", "javascript:alert(1)", "https:", "https://",
        "https:///path", "https://:443/", "https://example.com/a b", "https://example.com\n.evil",
        "https:\\\\example.com", "ftp://example.com", " https://example.com", "example.com",
        "https//example.com"}) {
    // A new capture for each address keeps the counts apart. The check on lines() also rules out
    // extra lines that are not errors.
    engine::LogCapture log;
    Browser::OpenURL(url);
    EXPECT_EQ(log.CountErrors(), 1) << url;
    EXPECT_EQ(log.lines().size(), 1u) << url;
  }
  EXPECT_TRUE(recorder->opened().empty());

  engine::LogCapture log;
  Browser::OpenURL("https://example.com/\x01");
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_EQ(log.lines()[0].text.find('\x01'), std::string::npos);  // not written into the log
}

}  // namespace
