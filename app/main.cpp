#include "app/Application.h"
#include "app/CommandLine.h"

#include <iostream>
#include <memory>

// Before main, and before the other static initializers: a signal in the first
// milliseconds of a run must end it with its report like any other.
__attribute__((constructor(101))) static void CatchStopSignalsFirst() { Application::CatchStopSignals(); }

int main(int argc, char** argv)
{
    ParseResult parsed = ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    if (parsed.helpRequested) {
        std::cout << CommandLineHelp();
        return 0;
    }
    if (!parsed.options) {
        std::cerr << "rimshot: " << parsed.error << "\n";
        return 2;
    }
    // Not on main's stack: in a browser the frames go on after main is left.
    auto application = std::make_unique<Application>(std::move(*parsed.options));
    return application->Run();
}
