// Input scripts: any text parses, and what it gives survives a round trip
// through the recorder's format, as a replay of a recording needs.

#include "fuzz/FuzzInput.h"
#include "platform/InputScript.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    ScratchFolder();
    InputScript script;
    script.Parse(std::string_view(reinterpret_cast<const char*>(data), size));
    InputScript again;
    again.Parse(InputScript::Format(script.events()));
    if (again.events() != script.events())
        std::abort();
    script.ApplyDue(1e9);
    ForgetLog();
    return 0;
}
