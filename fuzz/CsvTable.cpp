// The localization table loader on any text: every column, and the shape check.

#include "fuzz/FuzzInput.h"
#include "services/CSVLoader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    ScratchFolder();
    std::string text(reinterpret_cast<const char*>(data), size);
    for (int column : {-1, 0, 1, 26, 27})
        CSVLoader::GetColumn(text, column);
    CSVLoader::ShapeProblems(text);
    ForgetLog();
    return 0;
}
