// The main window's decisions: the picture a button shows, what a click does,
// the button that a key lights, and the places and DPI of its artwork; and
// the picture buttons made in the window's own template.
#include "launcher/launcher.h"
#include "resources/resource.h"
#include "tests/unit/test_support.h"
#include <gtest/gtest.h>
#include <iterator>

namespace {

// Inputs and expected state for one button: 0 shows the normal picture, 1 the highlighted one, 3
// the disabled one. Being disabled outranks hovering, so a disabled button under the mouse still
// expects 3.
struct PictureCase {
    bool enabled;
    bool hovered;
    unsigned state;
};

TEST(ChooseButtonPicture, NormalHighlightedDisabled)
{
    // These handles are plain numbers and belong to no window or bitmap. The test relies on
    // ChooseButtonPicture only comparing them and handing them back.
    HWND control = reinterpret_cast<HWND>(0x10);
    HWND other = reinterpret_cast<HWND>(0x20);
    HBITMAP normal = reinterpret_cast<HBITMAP>(0x1);
    HBITMAP highlight = reinterpret_cast<HBITMAP>(0x2);
    for (PictureCase c : {PictureCase{true, false, 0}, PictureCase{true, true, 1},
                          PictureCase{false, true, 3}, PictureCase{false, false, 3}}) {
        // The disabled picture is null here, so state 3 must come with a null image and not fall
        // back to the normal one.
        ImageButton button = {normal, highlight, nullptr, control, control, 0, c.enabled};
        ButtonPicture picture = ChooseButtonPicture(button, c.hovered ? control : other);
        EXPECT_EQ(picture.state, c.state);
        EXPECT_EQ(picture.image, c.state == 0 ? normal : c.state == 1 ? highlight : nullptr);
    }
    ImageButton button = {normal, highlight, nullptr, control, control, 0, true};
    EXPECT_EQ(ChooseButtonPicture(button, nullptr).image, normal);
}

TEST(ClickActionFor, ButtonsActOnlyWhileOptionsAreClosed)
{
    EXPECT_EQ(ClickActionFor(IDC_PLAY, false), ClickAction::Play);
    EXPECT_EQ(ClickActionFor(IDC_OPTIONS, false), ClickAction::Options);
    EXPECT_EQ(ClickActionFor(IDC_DATA_FILES, false), ClickAction::DataFiles);
    EXPECT_EQ(ClickActionFor(IDC_EXIT, false), ClickAction::Exit);
    EXPECT_EQ(ClickActionFor(IDC_TECH_SUPPORT, false), ClickAction::TechSupport);
    EXPECT_EQ(ClickActionFor(IDC_BACKGROUND, false), ClickAction::None);
    EXPECT_EQ(ClickActionFor(IDC_STATUS_LINE, false), ClickAction::None);
    EXPECT_EQ(ClickActionFor(0, false), ClickAction::None);
    // The same five controls that act above must all give None once the second argument says that
    // the options are open.
    for (int id : {IDC_PLAY, IDC_OPTIONS, IDC_DATA_FILES, IDC_EXIT, IDC_TECH_SUPPORT})
        EXPECT_EQ(ClickActionFor(id, true), ClickAction::None);
}

using test::Edges;

struct ScaleCase {
    unsigned dpi;
    RECT window;
    RECT optionsButton;
};

TEST(MainWindowScale, EveryPlaceGrowsWithTheDpiAndStaysAsItIsAt96)
{
    const RECT optionsAt96 = {buttonLeft, 75, windowArtwork.right, 75 + buttonHeight};
    // Each edge is scaled by dpi / 96 and rounded to the nearest pixel, halves upwards. At 120 DPI
    // the top 75 becomes 93.75, so 94, and the bottom 125 becomes 156.25, so 156; the button is
    // then 62 high. At 144 DPI the right edge 835 becomes 1252.5, so 1253, for window and button
    // alike, and the two still meet.
    const ScaleCase cases[] = {
        {96, {0, 0, 835, 400}, {560, 75, 835, 125}},
        {120, {0, 0, 1044, 500}, {700, 94, 1044, 156}},
        {144, {0, 0, 1253, 600}, {840, 113, 1253, 188}},
        {192, {0, 0, 1670, 800}, {1120, 150, 1670, 250}},
    };
    for (const ScaleCase& c : cases) {
        EXPECT_EQ(Edges(ScaleForDpi(windowArtwork, c.dpi)), Edges(c.window)) << c.dpi;
        EXPECT_EQ(Edges(ScaleForDpi(optionsAt96, c.dpi)), Edges(c.optionsButton)) << c.dpi;
    }
}

struct WindowDpiCase {
    unsigned systemDpi;
    SIZE workArea;
    unsigned dpi;
};

TEST(MainWindowScale, TheSystemsDpiWhereTheWindowFitsAtItElseTheLargestThatFits)
{
    // Where the system's DPI is too large, the tighter side sets the limit. For 1024 x 768 that is
    // the width: 835 * 117 / 96 rounds to 1018 and fits, while 118 would give 1026. A roomy screen
    // never raises the result above the system's DPI.
    const WindowDpiCase cases[] = {
        {96, {1920, 1080}, 96},
        {144, {1920, 1080}, 144},
        {192, {1920, 1080}, 192},
        {192, {3840, 2160}, 192},
        {144, {1280, 800}, 144},
        {144, {1280, 752}, 144},   // the Steam Deck's screen under a taskbar
        {144, {1024, 768}, 117},   // 1018 x 488
        {192, {1366, 728}, 157},   // 1366 x 654
        {144, {800, 600}, 96},     // never smaller than at 96 DPI
        {96, {800, 600}, 96},
    };
    for (const WindowDpiCase& c : cases) {
        unsigned dpi = ArtworkDpi(c.systemDpi, c.workArea);
        EXPECT_EQ(dpi, c.dpi) << c.systemDpi << " on " << c.workArea.cx << " x " << c.workArea.cy;
        RECT window = ScaleForDpi(windowArtwork, dpi);
        // Only 96 may overflow, because it is the floor: on 800 x 600 the window is still 835
        // wide.
        bool fits = window.right <= c.workArea.cx && window.bottom <= c.workArea.cy;
        EXPECT_TRUE(fits || dpi == 96) << dpi;
    }
}

// The index lit counts Play, Options, Tech Support, Exit from 0, with -1 for none. A step of 1 is
// Down and -1 is Up.
struct LitCase {
    const char* what;
    int lit;
    int step;
    bool enabled[4];
    int next;
};

// Plain wrapping would take Up from -1 to -2 and so to index 2, yet the second row wants Exit, 3.
// The "only Exit" row needs a search that can come back to its start, and the last row one that
// ends after a full round.
const LitCase litCases[] = {
    {"none lit, Down: Play", -1, 1, {true, true, true, true}, 0},
    {"none lit, Up: Exit", -1, -1, {true, true, true, true}, 3},
    {"Play, Down: Options", 0, 1, {true, true, true, true}, 1},
    {"Exit, Down: round to Play", 3, 1, {true, true, true, true}, 0},
    {"Play, Up: round to Exit", 0, -1, {true, true, true, true}, 3},
    {"Play, Down, Options inert: Tech Support", 0, 1, {true, false, true, true}, 2},
    {"Tech Support, Up, Options inert: Play", 2, -1, {true, false, true, true}, 0},
    {"only Exit enabled: Exit stays", 3, 1, {false, false, false, true}, 3},
    {"none enabled: nothing", -1, 1, {false, false, false, false}, -1},
};

TEST(MainWindowKeys, LightTheNextEnabledButtonRoundTheEnds)
{
    for (const LitCase& c : litCases)
        EXPECT_EQ(NextLitButton(c.lit, c.step, c.enabled, static_cast<int>(std::size(c.enabled))), c.next) << c.what;
}

// Returning 0 leaves each message to the dialog manager's default handling, so the template is
// tested without the launcher's own window code.
INT_PTR CALLBACK QuietDialogProc(HWND, UINT, WPARAM, LPARAM) { return 0; }

// The main window's own template, with the pictures that a button gets.
class ImageButtonTest : public testing::Test {
protected:
    void SetUp() override
    {
        launcherInstance = GetModuleHandleW(nullptr);
        // The dialog is stored in the global mainWindow because CreateImageButton takes no window
        // argument.
        mainWindow = CreateDialogParamW(launcherInstance, MAKEINTRESOURCEW(IDD_MAIN_WINDOW), nullptr, QuietDialogProc, 0);
        ASSERT_NE(mainWindow, nullptr);
    }
    void TearDown() override
    {
        DestroyWindow(mainWindow);
        // Cleared so that no later test picks up the handle of a destroyed window.
        mainWindow = nullptr;
    }
    // Asks the static control itself, so the tests see what is attached to it and not just what
    // the ImageButton records.
    static HANDLE Shown(HWND control) { return reinterpret_cast<HANDLE>(SendMessageW(control, STM_GETIMAGE, IMAGE_BITMAP, 0)); }
};

TEST_F(ImageButtonTest, ShowsTheNormalPictureAtTheRightEdge)
{
    ImageButton button = CreateImageButton(IDC_OPTIONS, 259, 119, 75);
    ASSERT_NE(button.normalImage, nullptr);
    EXPECT_NE(button.highlightImage, nullptr);
    EXPECT_EQ(button.disabledImage, nullptr);
    EXPECT_EQ(Shown(button.control), button.normalImage);
    RECT rect;
    GetWindowRect(button.control, &rect);
    // GetWindowRect answers in screen coordinates. This turns both corners, hence the 2 points,
    // into coordinates of the main window's client area.
    MapWindowPoints(nullptr, mainWindow, reinterpret_cast<POINT*>(&rect), 2);
    EXPECT_EQ(rect.left, 560);
    EXPECT_EQ(rect.top, 75);
    EXPECT_EQ(rect.right - rect.left, 275);
    EXPECT_EQ(rect.bottom - rect.top, 50);
}

TEST_F(ImageButtonTest, MissingPicturesLeaveTheControlEmpty)
{
    HWND play = GetDlgItem(mainWindow, IDC_PLAY);
    // Real pictures go in first, so that the null found later shows that the second call emptied
    // the control.
    CreateImageButton(IDC_PLAY, 105, 114, 25);
    ASSERT_NE(Shown(play), nullptr);
    // Pictures that no set has.
    ImageButton button = CreateImageButton(IDC_PLAY, 9001, 9002, 25);
    EXPECT_EQ(button.normalImage, nullptr);
    EXPECT_EQ(Shown(play), nullptr);
    // Hover has nothing to show and leaves the control as it is.
    ButtonPicture picture = ChooseButtonPicture(button, play);
    EXPECT_EQ(picture.image, nullptr);
}

}  // namespace
