// The message of each run-time error, as the program shows it.
#include "Console.h"

std::string ErrorMessage(RunTimeErrorNumber error) {
    const auto found = Edition->errorMessages.find(error);
    return found != Edition->errorMessages.end() ? found->second : Edition->unprintableError;
}
