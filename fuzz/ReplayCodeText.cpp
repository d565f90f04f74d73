// Replay codes: any text either decodes or is refused with a line, and what
// decodes encodes back to a code that decodes to the same run.

#include "fuzz/FuzzInput.h"
#include "platform/ReplayCode.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    ScratchFolder();
    std::string error;
    std::optional<ReplayRun> run = DecodeReplayCode(std::string_view(reinterpret_cast<const char*>(data), size), error);
    if (!run) {
        if (error.empty() || error.find('\n') != std::string::npos)
            std::abort();
        return 0;
    }
    std::optional<ReplayRun> again = DecodeReplayCode(EncodeReplayCode(*run), error);
    if (!again || *again != *run)
        std::abort();
    return 0;
}
