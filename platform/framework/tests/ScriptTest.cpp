/*
 * Checks the scripts that drive the program: reading their text into commands, and running those
 * against a host. Parse turns the whole text into commands first and throws a ScriptError at a bad
 * line, so nothing of a faulty script is run. ScriptRunner then performs the commands one Step at
 * a time, or to the end in one go, and writes failures to a stream. The host here merely records
 * its calls, so a test compares the log with the lines it expects.
 */
#include <gtest/gtest.h>
#include <sstream>

#include "platform/framework/internal/ScriptCommand.h"
#include "platform/framework/internal/ScriptRunner.h"
#include "platform/window/Desktop.h"
#include "platform/window/DialogDefs.h"

namespace script_test {

using platform::ScriptCommand;
using platform::ScriptError;

// Writes down what the script asked for, one line per call.
class RecordingHost : public platform::ScriptHost {
public:
    std::vector<std::string> log;
    uint64_t timerEvery = 0; // stops each advance at the next "timer"
    // Makes Screenshot and Dump report failure; the call is logged either way.
    bool failFiles = false;
    // The last number is the button: a script's "click" arrives with 1 and "rclick" with 2.
    void Click(int x, int y, int b) override { Add("click " + N(x) + " " + N(y) + " " + N(b)); }
    void DoubleClick(int x, int y) override { Add("dclick " + N(x) + " " + N(y)); }
    void Move(int x, int y) override { Add("move " + N(x) + " " + N(y)); }
    void Wheel(int x, int y, int n) override { Add("wheel " + N(x) + " " + N(y) + " " + N(n)); }
    void Key(UINT vk, int m) override { Add("key " + N(static_cast<int>(vk)) + " " + N(m)); }
    void Type(const std::string& t) override { Add("type [" + t + "]"); }
    // Counted but not logged, so an "idle" line leaves no trace in the log that the tests compare.
    void Idle() override { ++idles; }
    uint64_t Advance(uint64_t ms) override {
        // Returns how much time really passed, which may be less than asked. The runner has to
        // call again for the rest: with a timer every 100, an advance of 250 comes as 100, 100 and
        // 50.
        uint64_t step = timerEvery && ms > timerEvery ? timerEvery : ms;
        Add("advance " + N(static_cast<int>(step)));
        return step;
    }
    void Answer(int id) override { Add("answer " + N(id)); }
    void Command(UINT id) override { Add("command " + N(static_cast<int>(id))); }
    bool Screenshot(const std::string& p, std::string& e) override {
        Add("screenshot " + p);
        // The message is set even on success, so the caller must go by the returned value and not
        // by whether there is a text.
        e = "disk full";
        return !failFiles;
    }
    bool Dump(const std::string& p, std::string& e) override {
        Add("dump " + p);
        e = "disk full";
        return !failFiles;
    }
    void Quit() override { Add("quit"); }
    int idles = 0;

private:
    static std::string N(int v) { return std::to_string(v); }
    void Add(const std::string& s) { log.push_back(s); }
};

TEST(ScriptedRun, EveryCommandReachesTheHost) {
    const char* script = "# a whole run\n"
                         "click 10 20\n"
                         "  dclick 5 6   # trailing comment\n"
                         "rclick 7 8\n"
                         "move 30 40\n"
                         "wheel 30 40 -2\n"
                         "key TAB\n"
                         "key ctrl+s\n"
                         "key CTRL+SHIFT+F1\n"
                         "type Acme # Co.  \n"
                         "idle\n"
                         "answer IDNO\n"
                         "command ID_FILE_SAVE\n"
                         "command 32798\n"
                         "advance 250\n"
                         "screenshot out dir/shot.png\n"
                         "dump tree.txt\n"
                         "\r\n"
                         "quit\n"
                         "click 1 1\n";
    RecordingHost host;
    std::ostringstream errors;
    platform::ScriptRunner run(ScriptCommand::Parse(script, "t.qs"), host, "t.qs", errors);
    run.RunToEnd();
    // The idle line, the comments and the blank line leave no entry, and the click after quit is
    // not reached. "type" takes the rest of its line as it stands, with "#" and trailing blanks,
    // where other commands end at the "#". Keys arrive as virtual key codes with modifier bits:
    // ctrl+s is 83 with 2, and CTRL+SHIFT+F1 is 112 with 3.
    const std::vector<std::string> want = {
        "click 10 20 1",
        "dclick 5 6",
        "click 7 8 2",
        "move 30 40",
        "wheel 30 40 -2",
        "key 9 0",
        "key 83 2",
        "key 112 3",
        "type [Acme # Co.  ]",
        "answer 7",
        "command 57603",
        "command 32798",
        "advance 250",
        "screenshot out dir/shot.png",
        "dump tree.txt",
        "quit",
    };
    EXPECT_EQ(host.log, want);
    EXPECT_TRUE(run.Finished());
    EXPECT_FALSE(run.Failed());
    EXPECT_EQ(errors.str(), "");
    // A finished run stays finished: a further Step does nothing and says so.
    EXPECT_FALSE(run.Step());
}

TEST(ScriptedRun, EndingWithoutQuitStillQuitsAndAdvanceStepsThroughTimers) {
    RecordingHost host;
    host.timerEvery = 100;
    std::ostringstream errors;
    platform::ScriptRunner run(ScriptCommand::Parse("advance 250\nkey F1\n", "s"), host, "s",
                               errors);
    int steps = 0;
    while (run.Step())
        ++steps;
    // The script has no quit of its own, yet the host is told to quit once, after the last
    // command.
    EXPECT_EQ(host.log, (std::vector<std::string>{"advance 100", "advance 100", "advance 50",
                                                  "key 112 0", "quit"}));
    // Each piece of the advance, the key and the quit give the loop a turn.
    EXPECT_EQ(steps, 5);
}

TEST(ScriptedRun, UnwritableFilesAreReportedWithTheirLine) {
    RecordingHost host;
    host.failFiles = true;
    std::ostringstream errors;
    platform::ScriptRunner run(ScriptCommand::Parse("idle\nscreenshot a.png\ndump b.txt\n", "s"),
                               host, "run.qs", errors);
    run.RunToEnd();
    EXPECT_TRUE(run.Failed());
    EXPECT_EQ(errors.str(),
              "run.qs:2: screenshot a.png: disk full\nrun.qs:3: dump b.txt: disk full\n");
    // A file that cannot be written marks the run as failed but does not stop it: the dump after
    // the failed screenshot is tried too, and the quit still follows.
    EXPECT_EQ(host.log.back(), "quit");
}

TEST(ScriptedRun, BadLinesNameTheirLine) {
    struct Bad {
        const char* text;
        const char* message;
    };
    // Wrong counts, unreadable values and values out of range each have their own message. 70000
    // is refused because a command ID has 16 bits, up to 65535, while the 32798 of the full run
    // fits.
    const Bad cases[] = {
        {"jump 1 2", "unknown command 'jump'"},
        {"click 10", "click takes 2 arguments"},
        {"move 1 2 3", "move takes 2 arguments"},
        {"wheel 1 2", "wheel takes 3 arguments"},
        {"wheel 1 2 x", "bad notch count 'x'"},
        {"wheel 1 2 5000", "a wheel turns at most 100 notches at once"},
        {"click ten 10", "bad coordinate 'ten'"},
        {"key CTRL+", "unknown key 'CTRL+'"},
        {"key HYPER+A", "unknown key 'HYPER+A'"},
        {"key NOSUCHKEY", "unknown key 'NOSUCHKEY'"},
        {"type", "type needs text"},
        {"advance -5", "time cannot go back"},
        {"answer IDMAYBE", "unknown answer 'IDMAYBE'"},
        {"command ID_NOTHING", "bad command id 'ID_NOTHING'"},
        {"command 70000", "bad command id '70000'"},
        {"screenshot   # none", "screenshot needs a file name"},
        {"idle now", "idle takes 0 arguments"},
    };
    for (const Bad& c : cases) {
        std::string script = std::string("# first\nidle\n") + c.text + "\n";
        try {
            ScriptCommand::Parse(script, "x.qs");
            // Reached when Parse did not throw; without it, an accepted bad line would pass
            // unnoticed.
            ADD_FAILURE() << c.text << " was accepted";
        } catch (const ScriptError& e) {
            EXPECT_EQ(e.Line(), 3) << c.text;
            // The whole text reads like "x.qs:3: unknown command 'jump': jump 1 2". The line is
            // quoted as written, including a comment at its end.
            EXPECT_EQ(std::string(e.what()), std::string("x.qs:3: ") + c.message + ": " + c.text);
        }
    }
    // A file that cannot be opened raises the same type as a bad line, so one handler covers both.
    EXPECT_THROW(ScriptCommand::ParseFile("/nonexistent/script.qs"), ScriptError);
}

TEST(ScriptedRun, KeyNamesAndAliases) {
    struct K {
        const char* name;
        UINT vk;
        int mods;
    };
    // Names are matched without regard to case, several names may stand for one key, and a
    // lower-case letter gives the code of its capital.
    const K keys[] = {{"RETURN", VK_RETURN, 0},
                      {"enter", VK_RETURN, 0},
                      {"Esc", VK_ESCAPE, 0},
                      {"a", 'A', 0},
                      {"7", '7', 0},
                      {"ALT+F4", VK_F4, platform::Desktop::Alt},
                      {"SHIFT+TAB", VK_TAB, platform::Desktop::Shift},
                      {"DELETE", VK_DELETE, 0},
                      {"PGDN", VK_NEXT, 0}};
    for (const K& k : keys) {
        UINT vk = 0;
        // Starts at a value that no key here expects, so a ParseKey that left the modifiers unset
        // would be noticed even where 0 is wanted.
        int mods = -1;
        ASSERT_TRUE(ScriptCommand::ParseKey(k.name, vk, mods)) << k.name;
        EXPECT_EQ(vk, k.vk) << k.name;
        EXPECT_EQ(mods, k.mods) << k.name;
    }
}

} // namespace script_test
