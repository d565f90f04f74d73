// The stored mission deadline: any text is a deadline or none, and a deadline
// read is written back as a text that reads as the same deadline.

#include "fuzz/FuzzInput.h"
#include "progression/MissionDeadline.h"

#include <ctime>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // Local time without daylight saving, so that every local time is one moment.
    setenv("TZ", "UTC", 1);
    tzset();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::optional<LocalDateTime> deadline =
        MissionDeadline::FromStoredText(std::string(reinterpret_cast<const char*>(data), size));
    if (!deadline)
        return 0;
    std::optional<LocalDateTime> again = MissionDeadline::FromStoredText(MissionDeadline::ToStoredText(*deadline));
    if (!again || !(*again == *deadline))
        std::abort();
    MissionDeadline::CountdownText(LocalDateTime{}, *deadline);
    MissionDeadline::CountdownText(*deadline, LocalDateTime{});
    return 0;
}
