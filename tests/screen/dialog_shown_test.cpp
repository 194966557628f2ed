// A dialog's texts kept for a screen reader for as long as the dialog is open: shown when it opens
// with its lines and its buttons' names, taken away when it closes.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/speech.h"
#include "screen/about_box.h"
#include "screen/file_name_dialog.h"
#include "screen_test_support.h"

using namespace screentest;

namespace {

// What the machine was asked to show, in order: a dialog, or nothing once it closed.
std::vector<std::optional<platform::ShownDialog>> shown;

void record(const platform::ShownDialog* dialog) {
    shown.push_back(dialog ? std::optional(*dialog) : std::nullopt);
}

class DialogShown : public testing::Test {
protected:
    void SetUp() override {
        shown.clear();
        platform::forgetAnnouncements();
        platform::setDialogShower(record);
    }
    void TearDown() override { platform::setDialogShower(nullptr); }
};

TEST_F(DialogShown, TheFileDialogIsShownWithItsButtonsUntilItCloses) {
    FileName name;
    bool cancelled = false;
    onScreen("wait 20\ntype AB\nwait 20\nclick 365 347\n", [&] {
        fileNameDialog(name, true, cancelled);
    });
    ASSERT_EQ(shown.size(), 2u);
    ASSERT_TRUE(shown[0].has_value());
    EXPECT_EQ(shown[0]->lines, (std::vector<std::string>{"Entrez votre nom de fichier", "avec l'extension .IND ..."}));
    EXPECT_EQ(shown[0]->buttons, (std::vector<std::string>{"OK", "Annuler"}));
    EXPECT_FALSE(shown[1].has_value()) << "taken away when the dialog closed";
    EXPECT_FALSE(platform::shownDialog().has_value());
    EXPECT_TRUE(cancelled);
}

TEST_F(DialogShown, TheAboutBoxClosedByOkIsTakenAway) {
    onScreen("wait 20\nclick 315 347\nwait 20\n", [&] { aboutBox(); });
    ASSERT_EQ(shown.size(), 2u);
    ASSERT_TRUE(shown[0].has_value());
    EXPECT_EQ(shown[0]->buttons, (std::vector<std::string>{"OK"}));
    ASSERT_GE(shown[0]->lines.size(), 2u);
    EXPECT_EQ(shown[0]->lines[0], "Trizelle") << "the title first";
    EXPECT_EQ(shown[0]->lines[1].rfind("Version souris", 0), 0u) << shown[0]->lines[1];
    EXPECT_FALSE(shown[1].has_value());
    EXPECT_FALSE(platform::shownDialog().has_value());
}

}  // namespace
