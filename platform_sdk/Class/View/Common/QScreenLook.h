#pragma once

#include <memory>
#include <string>

#include "platform_sdk/Class/Model/QNullableText.h"
#include "runtime/uikit/UIButton.h"
#include "runtime/uikit/UIColor.h"
#include "runtime/uikit/UIImage.h"
#include "runtime/uikit/UILabel.h"
#include "runtime/uikit/UIView.h"

// The look the SDK's screens share, said once so that a change reaches every screen that wears
// it: the colours, the labels, the bundle's images stretched from their caps, the commit button,
// and the header of the recharge screens (who pays, and how much).
class QScreenLook {
public:
    // A colour as the designs give it, 0 to 255 a component, opaque.
    static uikit::UIColor rgb(int red, int green, int blue);
    // UIKit's named colours: grey is half white, light grey two thirds, orange full red with half
    // green.
    static uikit::UIColor grayColor();
    static uikit::UIColor lightGrayColor();
    static uikit::UIColor orangeColor();
    // Under the recharge and account-centre screens.
    static uikit::UIColor screenBackgroundColor();
    // The signed-in player's name, the amount below it and the account row.
    static uikit::UIColor accountTextColor();
    // The platform's own orange: the gift packs' tabs and claim buttons, the account centre's
    // selected tab.
    static uikit::UIColor brandColor();
    // A gift pack's title and its details, in the list and over the beginner cards.
    static uikit::UIColor packTitleColor();
    static uikit::UIColor packDetailColor();

    static std::shared_ptr<uikit::UILabel> makeLabel(uikit::CGRect frame, const std::string& text,
                                                     double fontSize, uikit::UIColor color);
    // One of the bundle's images, stretched from its caps; nothing when the bundle lacks it.
    static std::shared_ptr<uikit::UIImage> stretchable(const std::string& name, int leftCap, int topCap);
    // The button that commits a form: white title of 16 points on "qel_ok_btn"; no title yet.
    static std::shared_ptr<uikit::UIButton> makeOkButton(uikit::CGRect frame);

    // "<name>，欢迎您", or "您还未登录" with nobody signed in; nothing at all when the game pays
    // for a user of its own (a custom id), whom the platform doesn't know.
    static std::string greeting(const QNullableText& customId);
    // "充值金额：12.50元".
    static std::string amountText(float yuan);
    // The recharge hint under a screen, with the server's prompt on its middle line.
    static std::string rechargeTipsText(const QNullableText& prompt);

    // The top of a recharge screen: the avatar and the greeting beside it, the amount line
    // below the greeting when the screen shows one (the greeting alone sits level with the
    // avatar's middle).
    struct RechargeHeader {
        std::shared_ptr<uikit::UILabel> userName;
        std::shared_ptr<uikit::UILabel> amount;  // null without the amount line
    };
    static RechargeHeader addRechargeHeader(uikit::UIView& root, const QNullableText& customId,
                                            bool withAmountLine);
    // A white panel across the screen with its grey border, for a form's rows.
    static std::shared_ptr<uikit::UIView> addPanel(uikit::UIView& root, uikit::CGRect frame);
    // A 1-point line across the panel between two rows.
    static void addRowSeparator(uikit::UIView& panel, double y);
    // Small dark grey text of any number of lines.
    static std::shared_ptr<uikit::UILabel> addTipsLabel(uikit::UIView& root, uikit::CGRect frame,
                                                        const std::string& text);
};
