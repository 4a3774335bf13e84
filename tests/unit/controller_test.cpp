// Controller states over time as navigation steps (presses, the stick's dead
// zone, repeats, what was held before), the one step a dialog takes of them,
// and when each slot is read.
#include "launcher/launcher.h"
#include <xinput.h>
#include <gtest/gtest.h>
#include <ostream>
#include <vector>

// Steps by name in a failure's message.
void PrintTo(NavigationStep step, std::ostream* out)
{
    const char* const names[] = {"Up", "Down", "Left", "Right", "Accept", "Back", "PreviousPage", "NextPage", "Confirm"};
    *out << names[static_cast<int>(step)];
}

namespace {

using Step = NavigationStep;
const PadState none = {false, 0, 0, 0};

PadState Buttons(WORD buttons) { return {true, buttons, 0, 0}; }
PadState Stick(SHORT x, SHORT y) { return {true, 0, x, y}; }

struct Poll {
    DWORD at;
    PadState pad0;
    std::vector<Step> steps;
    PadState pad1 = none;
};

struct ControllerCase {
    const char* what;
    std::vector<Poll> polls;  // the first one finds what is held as the launcher comes to the front
};

const WORD down = XINPUT_GAMEPAD_DPAD_DOWN;
const WORD a = XINPUT_GAMEPAD_A;

const ControllerCase controllerCases[] = {
    {"a press steps once, as it is pressed",
     {{0, Buttons(0), {}}, {50, Buttons(a), {Step::Accept}}, {100, Buttons(a), {}}, {1000, Buttons(a), {}},
      {1050, Buttons(0), {}}, {1100, Buttons(a), {Step::Accept}}}},
    {"held before the first poll: nothing, no repeat, until let go",
     {{0, Buttons(a | down), {}}, {50, Buttons(a | down), {}}, {900, Buttons(a | down), {}},
      {950, Buttons(0), {}}, {1000, Buttons(a | down), {Step::Down, Step::Accept}}}},
    {"a held direction repeats after 400 ms, then every 120 ms",
     {{0, Buttons(0), {}}, {50, Buttons(down), {Step::Down}}, {400, Buttons(down), {}},
      {450, Buttons(down), {Step::Down}}, {550, Buttons(down), {}}, {570, Buttons(down), {Step::Down}},
      {600, Buttons(down), {}}, {700, Buttons(down), {Step::Down}}, {750, Buttons(down), {}},
      {810, Buttons(down), {Step::Down}}}},
    {"a late poll steps once, and the pace starts again from it",
     {{0, Buttons(0), {}}, {50, Buttons(down), {Step::Down}}, {3000, Buttons(down), {Step::Down}},
      {3050, Buttons(down), {}}, {3120, Buttons(down), {Step::Down}}}},
    {"let go and pressed again, the delay starts again",
     {{0, Buttons(0), {}}, {50, Buttons(down), {Step::Down}}, {300, Buttons(0), {}},
      {350, Buttons(down), {Step::Down}}, {500, Buttons(down), {}}, {750, Buttons(down), {Step::Down}}}},
    {"the tick count running over keeps the pace",
     {{0xFFFFFF00u, Buttons(0), {}}, {0xFFFFFF32u, Buttons(down), {Step::Down}},
      {0x000000B0u, Buttons(down), {}}, {0x000000C2u, Buttons(down), {Step::Down}}}},
    {"the stick: in the dead zone and short of half way nothing, half way down a step",
     {{0, Stick(0, 0), {}}, {50, Stick(0, -7849), {}}, {100, Stick(0, -16383), {}},
      {150, Stick(0, -16384), {Step::Down}}}},
    {"the stick keeps its direction until it falls back into the dead zone",
     {{0, Stick(0, 0), {}}, {50, Stick(0, -20000), {Step::Down}}, {100, Stick(0, -8000), {}},
      {150, Stick(0, -20000), {}}, {200, Stick(0, -7849), {}}, {250, Stick(0, -20000), {Step::Down}}}},
    {"the stick more to the side than down goes sideways",
     {{0, Stick(0, 0), {}}, {50, Stick(-20000, -18000), {Step::Left}}, {100, Stick(0, 0), {}},
      {150, Stick(18000, 20000), {Step::Up}}}},
    {"the stick at its ends",
     {{0, Stick(0, 0), {}}, {50, Stick(0, -32768), {Step::Down}}, {100, Stick(-32768, 0), {Step::Left}},
      {150, Stick(32767, 0), {Step::Right}}, {200, Stick(0, 32767), {Step::Up}}}},
    {"the D-pad and the stick down together are one press",
     {{0, Buttons(0), {}}, {50, {true, down, 0, -30000}, {Step::Down}}, {100, Stick(0, -30000), {}},
      {150, Buttons(down), {}}}},
    {"each button its step; the others nothing",
     {{0, Buttons(0), {}},
      {50, Buttons(XINPUT_GAMEPAD_B | XINPUT_GAMEPAD_LEFT_SHOULDER | XINPUT_GAMEPAD_RIGHT_SHOULDER |
                   XINPUT_GAMEPAD_START | XINPUT_GAMEPAD_DPAD_UP | XINPUT_GAMEPAD_DPAD_LEFT | XINPUT_GAMEPAD_DPAD_RIGHT),
       {Step::Up, Step::Left, Step::Right, Step::Back, Step::PreviousPage, Step::NextPage, Step::Confirm}},
      {100, Buttons(0), {}},
      {150, Buttons(XINPUT_GAMEPAD_X | XINPUT_GAMEPAD_Y | XINPUT_GAMEPAD_BACK | XINPUT_GAMEPAD_LEFT_THUMB), {}}}},
    {"any pad; one that is not connected counts for nothing",
     {{0, Buttons(0), {}}, {50, Buttons(0), {Step::Accept}, Buttons(a)}, {100, Buttons(a), {}, Buttons(a)},
      {150, Buttons(0), {}, {false, a, 0, 0}}, {200, Buttons(0), {Step::Accept}, Buttons(a)}}},
    {"a pad that goes while held lets go",
     {{0, Buttons(0), {}}, {50, Buttons(a), {Step::Accept}}, {100, none, {}}, {150, Buttons(a), {Step::Accept}}}},
};

TEST(ControllerSteps, FollowPressesTheDeadZoneAndRepeats)
{
    for (const ControllerCase& c : controllerCases) {
        ControllerMemory memory = {};
        for (const Poll& poll : c.polls) {
            PadState pads[padCount] = {poll.pad0, poll.pad1, none, none};
            EXPECT_EQ(NavigationSteps(memory, pads, poll.at), poll.steps) << c.what << ", at " << poll.at;
        }
    }
}

struct DialogStepCase {
    const char* what;
    std::vector<Step> steps;
    Step taken;
};

const DialogStepCase dialogStepCases[] = {
    {"one step: that one", {Step::Down}, Step::Down},
    {"B and Start: B", {Step::Back, Step::Confirm}, Step::Back},
    {"A and Start: A (on Cancel, it cancels)", {Step::Accept, Step::Confirm}, Step::Accept},
    {"A and B: B", {Step::Accept, Step::Back}, Step::Back},
    {"Start and RB: Start", {Step::NextPage, Step::Confirm}, Step::Confirm},
    {"a direction and A: A", {Step::Down, Step::Accept}, Step::Accept},
    {"two directions: the first of up, down, left, right", {Step::Right, Step::Down}, Step::Down},
};

TEST(ControllerSteps, ADialogTakesOneStepOfAReadingBBeforeStart)
{
    for (const DialogStepCase& c : dialogStepCases)
        EXPECT_EQ(DialogStep(c.steps), c.taken) << c.what;
}

struct SlotCase {
    const char* what;
    SlotReading last;
    DWORD now;
    bool due;
};

const SlotCase slotCases[] = {
    {"never read since the launcher came to the front", {false, false, 0}, 0, true},
    {"a controller: read at the next poll", {true, true, 1000}, 1050, true},
    {"empty: not at the next poll", {true, false, 1000}, 1050, false},
    {"empty: not just short of a second", {true, false, 1000}, 1999, false},
    {"empty: a second later", {true, false, 1000}, 2000, true},
    {"empty: a late poll reads it", {true, false, 1000}, 9000, true},
    {"empty, the tick count running over: a second later", {true, false, 0xFFFFFE00u}, 0x000001E8u, true},
    {"empty, the tick count running over: not before", {true, false, 0xFFFFFE00u}, 0x00000100u, false},
};

TEST(ControllerSlots, AnEmptySlotIsReadAgainAfterASecondAControllerAtEveryPoll)
{
    for (const SlotCase& c : slotCases)
        EXPECT_EQ(SlotDue(c.last, c.now), c.due) << c.what;
}

}  // namespace
