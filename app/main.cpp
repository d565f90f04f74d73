/*
 * Parses the arguments and runs the application with them, returning Run's result as the exit
 * code.
 */
#include "app/Application.h"
#include "app/CommandLine.h"

#include <iostream>

int main(int argc, char** argv)
{
    ParseResult parsed = ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    // Tested before the options, so a help request exits 0 even without any.
    if (parsed.helpRequested) {
        std::cout << CommandLineHelp();
        return 0;
    }
    if (!parsed.options) {
        std::cerr << "rimshot: " << parsed.error << "\n";
        return 2;
    }
    Application application(std::move(*parsed.options));
    return application.Run();
}
