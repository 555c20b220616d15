// X11: while the About panel is shown, a key that comes with the window's focus, both as
// the display itself sends them, reaches nothing the panel covers.

#include "AboutTestSupport.h"
#include "EditorDesktopSupport.h"
#include "XdndDropTarget.h"

#include <X11/keysym.h>

using namespace AboutTestSupport;
using namespace EditorTestSupport;
using namespace EditorDesktopSupport;
using namespace TestSupport;

TEST (EditorAbout, AKeyThatComesWithTheDisplaysFocusEventReachesNothingBeneathThePanel)
{
    SKIP_WITHOUT_DISPLAY();

    // Another application, whose window takes the focus and whose keyboard and pointer
    // are the display's own.
    XdndDropTarget otherApplication (1300, 100, 300, 300);

    if (! otherApplication.isAvailable())
        GTEST_SKIP() << "needs libX11, libXtst and the X server's test extension";

    const struct { const char* control; unsigned long key; } cases[] =
    {
        { "GEN ALL", XK_Return },
        { "rate",    XK_Down },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.control);

        PanelOverControl scene (c.control);
        ASSERT_TRUE (scene.isComplete());
        auto& editor = scene.editor;
        auto* refresh = childNamed (*editor, "REFRESH");
        ASSERT_NE (refresh, nullptr);

        OnScreen screen (*editor, { 30, 30 });

        // The display delivers its events to the window in the order it sends them, so
        // once the window has seen the pointer arrive somewhere it has had every event
        // sent before: its focus events among them.
        const auto pointerSeenAt = [&] (juce::Point<int> position)
        {
            const auto onScreen = editor->localPointToGlobal (position);
            otherApplication.movePointerTo (onScreen.x, onScreen.y);

            return runMessageLoopUntil ([&]
            {
                return juce::Desktop::getInstance().getMainMouseSource().getComponentUnderMouse()
                    == editor->getComponentAt (position);
            });
        };

        ASSERT_TRUE (scene.focusTheControl());
        ASSERT_TRUE (pointerSeenAt (centreOf (*refresh, *editor)));

        // The other application takes the focus, and the window hears of it.
        otherApplication.takeKeyboardFocus();
        ASSERT_TRUE (runMessageLoopUntil ([] { return juce::Component::getCurrentlyFocusedComponent() == nullptr; }));

        // The user clicks About in the inactive window and presses the key at once: the
        // display sends the window its focus event and then the key.
        screen.click (centreOf (*scene.about, *editor));
        ASSERT_TRUE (scene.overlay->isVisible());

        const auto version = scene.processor.layers.getVersion();
        const auto shown = shownByControls (*editor, *scene.overlay);

        otherApplication.typeKey (c.key);
        ASSERT_TRUE (pointerSeenAt (centreOf (*scene.ok, *editor)));
        dispatchPendingMessages();

        EXPECT_EQ (scene.processor.layers.getVersion(), version);
        EXPECT_EQ (shownByControls (*editor, *scene.overlay), shown);

        // Return is OK's own click; any other key leaves the panel and the focus on OK.
        if (c.key == XK_Return)
            EXPECT_FALSE (scene.overlay->isVisible());
        else
            EXPECT_EQ (juce::Component::getCurrentlyFocusedComponent(), scene.ok);
    }
}
