/*
 * Checks what the account page shows for the signed-in user and which screen each of its two rows
 * opens. The page is given its screen makers, so the tests pass in ones that note the request in
 * made and return a plain controller in place of a real form. The page reads the shared user as it
 * appears: a test sets name and phone before open(), or calls viewWillAppear again after a change.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform_sdk/Class/Model/QUser.h"
#include "platform_sdk/Class/View/AccountCenter/QeAccountViewController.h"
#include "runtime/uikit/UINavigationController.h"
#include "tests/platform_sdk/PlatformFixture.h"

namespace {

class AccountPageTest : public PlatformFixture {
protected:
    // The caller holds both, so the container outlives open() and can be asked for its stack
    // afterwards.
    struct Opened {
        std::shared_ptr<uikit::UINavigationController> container;
        std::shared_ptr<QeAccountViewController> page;
    };

    // The page as the account centre holds it: a child of a controller on the container.
    Opened open() {
        auto page = std::make_shared<QeAccountViewController>(
            QeAccountViewController::ScreenMakers{[this] {
                                                      made.push_back("password");
                                                      return std::make_shared<uikit::UIViewController>();
                                                  },
                                                  [this](bool binding) {
                                                      made.push_back(binding ? "bind" : "unbind");
                                                      return std::make_shared<uikit::UIViewController>();
                                                  }});
        auto centre = std::make_shared<uikit::UIViewController>();
        auto container = std::make_shared<uikit::UINavigationController>(centre);
        // The page is not on the container's stack itself; what it opens reaches the container by
        // way of this parent.
        centre->addChildViewController(page);
        centre->view()->addSubview(page->view());
        page->viewWillAppear(false);
        return {container, page};
    }

    std::vector<std::string> made;
};

TEST_F(AccountPageTest, RowsFollowTheSignedInUser) {
    struct Case {
        const char* name;
        std::optional<std::string> userName;
        std::optional<std::string> phone;
        std::string greeting;
        std::string phoneRow;
        std::string opened;
    };
    // An empty phone and one never set both count as unbound and offer binding; only a real number
    // turns the second row into unbinding. A missing name gives the signed-out greeting.
    const Case cases[] = {
        {"bound phone", "player1", "13800001111", "player1，欢迎您", "解绑手机", "unbind"},
        {"empty phone", "player1", "", "player1，欢迎您", "绑定手机", "bind"},
        {"signed out", std::nullopt, std::nullopt, "您还未登录", "绑定手机", "bind"},
    };
    for (const Case& c : cases) {
        // The cases share one fixture, so the previous case's entries would otherwise stay in the
        // list.
        made.clear();
        QUser::shareInstance().name = c.userName;
        QUser::shareInstance().phone = c.phone;
        const auto opened = open();
        EXPECT_EQ(opened.page->nameLabel()->text(), c.greeting) << c.name;
        const auto& cells = opened.page->tableView()->visibleCells();
        ASSERT_EQ(cells.size(), 2u) << c.name;
        EXPECT_EQ(cells[0]->textLabel()->text(), "修改密码") << c.name;
        EXPECT_EQ(cells[1]->textLabel()->text(), c.phoneRow) << c.name;
        EXPECT_EQ(cells[1]->frame().size.height, 45) << c.name;
        EXPECT_EQ(cells[1]->accessoryType(), uikit::UITableViewCellAccessoryType::DisclosureIndicator);
        // An empty footer ends the list: no empty rows' lines under the two rows.
        const auto& footer = opened.page->tableView()->tableFooterView();
        ASSERT_NE(footer, nullptr) << c.name;
        // Two rows of 45 put the footer at 90, and the content height of 90 below shows that the
        // footer adds nothing to it.
        EXPECT_EQ(footer->frame().origin.y, 90) << c.name;
        EXPECT_EQ(opened.page->tableView()->contentHeight(), 90) << c.name;

        opened.page->tableView()->selectRowForTesting({0, 0});
        opened.page->tableView()->selectRowForTesting({0, 1});
        EXPECT_EQ(made, (std::vector<std::string>{"password", c.opened})) << c.name;
        // The centre plus the two screens just opened.
        EXPECT_EQ(opened.container->viewControllers().size(), 3u) << c.name;
    }
}

// The same page appears twice, with the phone changing from empty to a number in between, so the
// row's text has to be worked out at each appearance and not once when the page is built.
TEST_F(AccountPageTest, ThePhoneRowFollowsABindingMadeMeanwhile) {
    QUser::shareInstance().name = std::string("player1");
    QUser::shareInstance().phone = std::string("");
    const auto opened = open();
    QUser::shareInstance().phone = std::string("13800001111");
    opened.page->viewWillAppear(false);
    EXPECT_EQ(opened.page->tableView()->visibleCells()[1]->textLabel()->text(), "解绑手机");
}

}  // namespace
