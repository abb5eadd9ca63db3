// The two calculation commands of the main menu: the position at an entered time (command 1)
// and the real-time position that follows the system clock (command 2).
#include <cstddef>
#include <iterator>

#include "App.h"
#include "Console.h"
#include "Edition.h"
#include "Engine.h"
#include "PositionModel.h"

namespace {

// The date entry's fields, in the order of the edition's six prompts.
constexpr float JstTime::*DateFields[] = {&JstTime::year, &JstTime::month,  &JstTime::day,
                                          &JstTime::hour, &JstTime::minute, &JstTime::second};

// The entry screen: heading, the six numbers as typed (fractions and signs kept, nothing
// checked against a range), their echo and the question.
void EnterObservationTime() {
    const EditionTexts& texts = Edition->texts;
    ClearScreen();
    SetColour(2);
    WriteText("", true);
    WriteText(texts.inputDateHeading, true);
    WriteText("", true);
    SetColour(7);
    for (std::size_t field = 0; field < std::size(DateFields); ++field) {
        const double typed = EnterNumber(texts.datePrompts[field], Precision::Single);
        ObservationTime.*DateFields[field] = static_cast<float>(typed);
    }
    WriteText("", true);
    const JstTime& time = ObservationTime;
    WritePicture(texts.dateEchoPicture,
                 {time.year, time.month, time.day, time.hour, time.minute, time.second});
    WriteText("", true);
    WriteText(texts.correctQuestion, true);
}

// The engine's fixed order, in the chosen model.
void ComputePosition() { ComputeModelPosition(); }

// One pass of the real-time display: the clock, what depends on the time in the chosen model,
// and the results drawn over the previous pass.
void RealTimePass() {
    ReadClock();
    ComputeModelPass();
    ResultsScreen();
    SetColour(23);
    WriteText("", true);
    WriteText("", true);
    WriteText(Edition->texts.quitPressAnyKeyLine, true);
    SetColour(7);
}

}  // namespace

void PositionAtEnteredTime() {
    do {
        EnterObservationTime();
    } while (!WaitForConfirmation());
    ComputePosition();
    ClearScreen();
    ResultsScreen();
    WriteText("", true);
    WriteText("", true);
    SetColour(23);
    WriteText(Edition->texts.pressAnyKeyLine, true);
    SetColour(7);
    WaitKey();
}

// The direction, altitude and azimuth do not change with time, so they are computed once. The
// shown values change only when the clock texts do, once a second at the half second (twice
// across midnight JST): after each pass the program flushes the changed cells and sleeps in one
// wait until that moment or until a key arrives, rather than redrawing the same screen without
// pause. The wait is the pass's read of the keyboard, so a key pressed during a pass ends the
// display right after it; the key is dropped.
void RealTimePosition() {
    ComputeModelDirection();
    ClearScreen();
    for (;;) {
        RealTimePass();
        WaitForKeyboard(MillisecondsToClockChange());
        if (!TakeWaitingKey().empty()) return;
    }
}
