#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "platform_sdk/Class/View/Login/QForgetPasswordView.h"
#include "platform_sdk/Class/View/Login/QLoginView.h"
#include "platform_sdk/Class/View/Login/QRegisterView.h"
#include "runtime/foundation/Bundle.h"
#include "runtime/uikit/UIButton.h"
#include "runtime/uikit/UIImageView.h"
#include "tests/platform_sdk/Class/View/Login/LoginDialogFixture.h"

namespace {

// The dialogs on the bundle the client runs by default, as the build assembles it: what the
// screens show as images must be there, or a player (and `screen`) sees blank boxes and can't
// tell a ticked box from an empty one.
class DefaultBundleImagesTest : public LoginDialogFixture {
protected:
    void SetUp() override {
        LoginDialogFixture::SetUp();
        foundation::Bundle::main().setMainBundlePath(DEFAULT_BUNDLE_DIR);
    }

    // Every image view, and the buttons with the tags that are pictures, that show none.
    static std::vector<std::string> blanks(const uikit::UIView& view, const std::set<int>& imageButtonTags) {
        std::vector<std::string> found;
        collectBlanks(view, imageButtonTags, found);
        return found;
    }

private:
    static void collectBlanks(const uikit::UIView& view, const std::set<int>& imageButtonTags,
                              std::vector<std::string>& found) {
        const uikit::CGRect frame = view.frame();
        const std::string where =
            " at (" + std::to_string(frame.origin.x) + ", " + std::to_string(frame.origin.y) + ")";
        if (const auto* imageView = dynamic_cast<const uikit::UIImageView*>(&view);
            imageView && !imageView->image()) {
            found.push_back("image view" + where);
        }
        if (const auto* button = dynamic_cast<const uikit::UIButton*>(&view);
            button && imageButtonTags.count(button->tag()) != 0 && !button->currentImage() &&
            !button->currentBackgroundImage()) {
            found.push_back("button " + std::to_string(button->tag()) + where);
        }
        for (const auto& subview : view.subviews()) {
            collectBlanks(*subview, imageButtonTags, found);
        }
    }
};

TEST_F(DefaultBundleImagesTest, TheLoginDialogsShowTheirImages) {
    openLogin();
    const auto current = [this] { return root->childViewControllers().front()->view(); };
    EXPECT_EQ(blanks(*current(), {QLoginView::RememberTag, QLoginView::UserListTag}),
              std::vector<std::string>{});
    tap(current(), QLoginView::RegisterTag);
    EXPECT_EQ(blanks(*current(), {QRegisterView::AgreeTag}), std::vector<std::string>{});
    tap(current(), QRegisterView::BackTag);
    tap(current(), QLoginView::ForgetTag);
    EXPECT_EQ(blanks(*current(), {QForgetPasswordView::ServiceTag}), std::vector<std::string>{});
}

}  // namespace
