// The Japanese edition for the NEC PC-9801 console: its texts (Shift_JIS), data file and
// settings.
#include "Edition.h"

namespace {

EditionSettings MakeJapaneseEdition() {
    EditionSettings e = EnglishEdition;  // placeholder until the Japanese table is written
    e.moduleName = "VELDAN";
    e.dataFileName = "VELDAN.DAT";
    return e;
}

}  // namespace

const EditionSettings JapaneseEdition = MakeJapaneseEdition();
