/*
 * Checks the clipboard through the Win32 calls that PutText makes: ClipboardText returns the last
 * text set in the process, and an open clipboard cannot be opened again until it is closed. When
 * TARVEX_CLIPBOARD names a file, each text that is set is also written to that file.
 */
#include "ClipboardContents.h"
#include "TestEnvironment.h"
#include "Win32.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// Follows the usual Win32 sequence of open, empty, set and close; the copy includes the
// terminating zero that CF_TEXT text needs.
void PutText(const char* text)
{
    ASSERT_TRUE(OpenClipboard(nullptr));
    EXPECT_TRUE(EmptyClipboard());
    HGLOBAL memory = GlobalAlloc(GMEM_DDESHARE, std::strlen(text) + 1);
    std::memcpy(GlobalLock(memory), text, std::strlen(text) + 1);
    GlobalUnlock(memory);
    EXPECT_EQ(SetClipboardData(CF_TEXT, memory), memory);
    EXPECT_TRUE(CloseClipboard());
}

TEST(Clipboard, HoldsTheLastTextInTheProcess)
{
    unsetenv("TARVEX_CLIPBOARD");
    PutText("first");
    PutText("Title\r\n\r\nA\tB\r\n");
    EXPECT_EQ(ClipboardText(), "Title\r\n\r\nA\tB\r\n");

    ASSERT_TRUE(OpenClipboard(nullptr));
    EXPECT_FALSE(OpenClipboard(nullptr)) << "held until closed";
    EXPECT_TRUE(CloseClipboard());
    EXPECT_FALSE(CloseClipboard());
}

TEST(Clipboard, WritesTheFileNamedByTheEnvironment)
{
    const TestEnvironment environment;
    const std::string file = environment.PathOf("clipboard.txt");
    setenv("TARVEX_CLIPBOARD", file.c_str(), 1);
    PutText("bill\r\n");
    EXPECT_EQ(TestEnvironment::FileText(file), "bill\r\n");

    // A path inside a missing directory makes the open fail.
    setenv("TARVEX_CLIPBOARD", environment.PathOf("no/such/dir/clip.txt").c_str(), 1);
    EXPECT_FALSE(OpenClipboard(nullptr));
    EXPECT_EQ(ClipboardText(), "bill\r\n") << "a failed open leaves the clipboard as it was";

    // Unset so that later tests in the process do not write to this file.
    unsetenv("TARVEX_CLIPBOARD");
}

} // namespace
