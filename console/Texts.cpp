// The edition's texts as the program shows them: places filled with their values, and the
// message of each run-time error.
#include <unistd.h>

#include <filesystem>
#include <system_error>

#include "Console.h"

std::string FillIn(std::string_view text, std::initializer_list<TextPlace> places) {
    std::string filled;
    for (std::size_t at = 0; at < text.size();) {
        bool placed = false;
        for (const TextPlace& place : places) {
            if (!place.name.empty() && text.substr(at, place.name.size()) == place.name) {
                filled += place.value;
                at += place.name.size();
                placed = true;
                break;
            }
        }
        if (!placed) filled += text[at++];
    }
    return filled;
}

std::string ErrorMessage(RunTimeErrorNumber error) {
    const auto found = Edition->errorMessages.find(error);
    return found != Edition->errorMessages.end() ? found->second : Edition->unprintableError;
}

std::string InstalledSampleDirectory() {
    namespace fs = std::filesystem;
    std::error_code failed;
    const fs::path program = fs::read_symlink("/proc/self/exe", failed);
    if (!failed) {
        const fs::path beside =
            (program.parent_path() / VELDAN_SAMPLE_FROM_PROGRAM).lexically_normal();
        if (fs::is_regular_file(beside / Edition->dataFileName, failed)) return beside.string();
    }
    return VELDAN_SAMPLE_DIR;
}
