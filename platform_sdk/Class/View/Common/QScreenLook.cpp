/*
 * Builds the shared colours, texts and small view pieces of the SDK's screens. The functions keep
 * no state of their own; greeting reads the signed-in user at the moment of the call, so a label
 * made from it doesn't follow a later sign-in. The add functions attach what they build to the
 * view passed in, while the make functions leave that to the caller.
 */
#include "platform_sdk/Class/View/Common/QScreenLook.h"

#include <cstdio>

#include "platform_sdk/Class/Model/QUser.h"
#include "platform_sdk/Class/Public/PublicKit.h"
#include "runtime/uikit/UIFont.h"
#include "runtime/uikit/UIImageView.h"

// The divisors are doubles on purpose: 241 / 255.0 is about 0.945, where integer division would
// turn every component below 255 into 0.
uikit::UIColor QScreenLook::rgb(int red, int green, int blue) {
    return uikit::UIColor::colorWithRGBA(red / 255.0, green / 255.0, blue / 255.0, 1);
}

uikit::UIColor QScreenLook::grayColor() {
    return uikit::UIColor::colorWithRGBA(0.5, 0.5, 0.5, 1);
}

uikit::UIColor QScreenLook::lightGrayColor() {
    return uikit::UIColor::colorWithRGBA(2 / 3.0, 2 / 3.0, 2 / 3.0, 1);
}

uikit::UIColor QScreenLook::orangeColor() {
    return uikit::UIColor::colorWithRGBA(1, 0.5, 0, 1);
}

uikit::UIColor QScreenLook::screenBackgroundColor() {
    return rgb(241, 242, 246);
}

uikit::UIColor QScreenLook::accountTextColor() {
    return rgb(120, 124, 127);
}

uikit::UIColor QScreenLook::brandColor() {
    return PublicKit::colorWithHexValue(0xD5714A, 1);
}

uikit::UIColor QScreenLook::packTitleColor() {
    return PublicKit::colorWithHexValue(0x414347, 1);
}

uikit::UIColor QScreenLook::packDetailColor() {
    return PublicKit::colorWithHexValue(0x7E8285, 1);
}

std::shared_ptr<uikit::UILabel> QScreenLook::makeLabel(uikit::CGRect frame, const std::string& text,
                                                       double fontSize, uikit::UIColor color) {
    auto label = std::make_shared<uikit::UILabel>(frame);
    label->setText(text);
    label->setFont(uikit::UIFont::systemFontOfSize(fontSize));
    label->setTextColor(color);
    return label;
}

std::shared_ptr<uikit::UIImage> QScreenLook::stretchable(const std::string& name, int leftCap, int topCap) {
    const auto image = PublicKit::setLocaImage(name);
    // A missing image gives null instead of being dereferenced.
    return image ? image->stretchableImageWithLeftCapWidth(leftCap, topCap) : nullptr;
}

std::shared_ptr<uikit::UIButton> QScreenLook::makeOkButton(uikit::CGRect frame) {
    auto button = std::make_shared<uikit::UIButton>(frame);
    button->setTitleFont(uikit::UIFont::systemFontOfSize(16));
    button->setTitleColor(uikit::UIColor::whiteColor(), uikit::UIControlState::Normal);
    // Caps of 7 keep the image's left and top 7 points unstretched at whatever size the frame has.
    button->setBackgroundImage(stretchable("qel_ok_btn_off", 7, 7), uikit::UIControlState::Normal);
    button->setBackgroundImage(stretchable("qel_ok_btn_on", 7, 7), uikit::UIControlState::Highlighted);
    return button;
}

std::string QScreenLook::greeting(const QNullableText& customId) {
    // The test is whether a custom id is present, not what it holds, so a present but empty one
    // also gives no greeting. It comes first, so the platform user's name isn't consulted in that
    // case.
    if (customId) {
        return "";
    }
    const QNullableText& name = QUser::shareInstance().name;
    return isNilOrEmpty(name) ? std::string("您还未登录") : *name + "，欢迎您";
}

std::string QScreenLook::amountText(float yuan) {
    // In UTF-8 the fixed text takes 18 bytes and the terminator 1, leaving 45. The largest float
    // needs 39 digits, a point and 2 decimals, 42 in all, or 43 with a sign, so no finite amount
    // is cut off.
    char text[64];
    std::snprintf(text, sizeof text, "充值金额：%0.2f元", static_cast<double>(yuan));
    return text;
}

std::string QScreenLook::rechargeTipsText(const QNullableText& prompt) {
    // Without a prompt the middle line stays empty, and the text still has three lines.
    return "温馨提示\n" + prompt.value_or("") + "\n充值中遇到问题，可联系Qel客服";
}

QScreenLook::RechargeHeader QScreenLook::addRechargeHeader(uikit::UIView& root, const QNullableText& customId,
                                                           bool withAmountLine) {
    auto avatar = std::make_shared<uikit::UIImageView>(PublicKit::setLocaImage("qel_user"),
                                                       uikit::CGRect{{16, 10}, {60, 60}});
    avatar->layer().masksToBounds = true;
    root.addSubview(avatar);

    RechargeHeader header;
    // The avatar spans y 10 to 70, so its middle is 40. Alone, the greeting spans 30 to 50 around
    // that middle; with an amount it moves up to 18 to 38 and leaves 43 to 63 for the second line.
    header.userName = makeLabel({{92, withAmountLine ? 18.0 : 30.0}, {200, 20}}, greeting(customId), 15,
                                accountTextColor());
    root.addSubview(header.userName);
    if (withAmountLine) {
        // Starts empty; the caller fills it through the returned header.
        header.amount = makeLabel({{92, 43}, {200, 20}}, "", 15, accountTextColor());
        root.addSubview(header.amount);
    }
    return header;
}

std::shared_ptr<uikit::UIView> QScreenLook::addPanel(uikit::UIView& root, uikit::CGRect frame) {
    auto panel = std::make_shared<uikit::UIView>(frame);
    panel->setBackgroundColor(uikit::UIColor::whiteColor());
    panel->layer().borderWidth = 1;
    panel->layer().borderColor = rgb(234, 234, 234);
    root.addSubview(panel);
    return panel;
}

void QScreenLook::addRowSeparator(uikit::UIView& panel, double y) {
    // The y is in the panel's own coordinates, and the width is read once from its bounds, so the
    // panel needs its final width before separators are added.
    auto line = std::make_shared<uikit::UIView>(uikit::CGRect{{0, y}, {panel.bounds().size.width, 1}});
    line->setBackgroundColor(rgb(228, 228, 228));
    panel.addSubview(line);
}

std::shared_ptr<uikit::UILabel> QScreenLook::addTipsLabel(uikit::UIView& root, uikit::CGRect frame,
                                                          const std::string& text) {
    auto label = makeLabel(frame, text, 11, rgb(85, 85, 85));
    // Zero means no line limit in UIKit. With the default of one line, the breaks in
    // rechargeTipsText would not show as separate lines.
    label->setNumberOfLines(0);
    root.addSubview(label);
    return label;
}
