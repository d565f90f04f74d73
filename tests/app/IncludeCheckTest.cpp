/*
 * Runs the project's CMake include check as a separate process on small source files written for
 * the purpose, and judges it by its exit code, its output and its stamp file. Each test hands its
 * lines to Check, which writes them into a subfolder of the test's own folder and passes that one
 * path to the script. A climbing include has to fail the run, name the line and leave no stamp; a
 * passing run has to leave one.
 */
#include "tests/app/GameProcess.h"

#include <fstream>

class IncludeCheckTest : public GameProcess {
protected:
    // Checks one source holding these lines; the run fails when an include climbs.
    ProcessResult Check(const std::string& lines, const std::string& name = "Source.cpp")
    {
        // This succeeds when the folder is already there, so a test can call Check again and
        // again; the source of the same name is then overwritten.
        std::filesystem::create_directories(folder / "board");
        std::filesystem::path source = folder / "board" / name;
        std::ofstream(source) << lines;
        return RunCommand(std::string(RIMSHOT_CMAKE) + " -DSOURCES=" + source.string() + " -DSTAMP=" +
                              File("stamp") + " -P " + RIMSHOT_INCLUDE_CHECK,
                          true);
    }
};

TEST_F(IncludeCheckTest, FailsOnAnIncludeThatClimbsOutOfItsFolder)
{
    struct Case {
        const char* line;
        bool climbs;
    };
    const Case cases[] = {
        {"#include \"../menus/MenuController.h\"", true},
        {"#include <../core/GameController.h>", true},
        {"#include \"board/../menus/MenuController.h\"", true},
        {"  #  include \"board/..\"", true},
        {"#include \"board/BoardController.h\"", false},
        {"#include <vector>", false},
        // Dots inside a name are no step up.
        {"#include \"board/a..b.h\"", false},
        {"#include \"..board/x.h\"", false},
        // Only an include counts, not a mention of one.
        {"// #include \"../menus/MenuController.h\"", false},
        {"const char* path = \"../menus\";", false},
    };
    for (const Case& c : cases) {
        // The stamp path is the same for every case. Without this removal the stamp of a passing
        // case would still be there for the next one and satisfy its check.
        std::filesystem::remove(File("stamp"));
        ProcessResult result = Check(std::string("#pragma once\n") + c.line + "\nint x;\n", "Source.h");
        EXPECT_EQ(result.exitCode != 0, c.climbs) << c.line << "\n" << result.output;
        EXPECT_EQ(std::filesystem::exists(File("stamp")), !c.climbs) << c.line;
        if (c.climbs) {
            EXPECT_NE(result.output.find("Source.h: #include"), std::string::npos) << result.output;
        }
    }
}

TEST_F(IncludeCheckTest, NamesEveryClimbingIncludeOfASource)
{
    // An allowed include stands between two climbing ones, so a check that stopped at its first
    // find would miss "../../b.h" and could not report a count of 2.
    ProcessResult result = Check("#include \"../a.h\"\n#include \"core/Ok.h\"\n#include \"../../b.h\"\n");
    EXPECT_NE(result.exitCode, 0);
    EXPECT_NE(result.output.find("\"../a.h\" climbs out of its folder"), std::string::npos) << result.output;
    EXPECT_NE(result.output.find("\"../../b.h\" climbs out of its folder"), std::string::npos) << result.output;
    EXPECT_EQ(result.output.find("core/Ok.h"), std::string::npos) << result.output;
    EXPECT_NE(result.output.find("2 include(s) climb"), std::string::npos) << result.output;
}
