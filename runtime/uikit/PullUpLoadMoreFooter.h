#pragma once

#include "runtime/uikit/PullRefreshView.h"

namespace uikit {

// The strip below a table's last row: pulled up, it loads the list's next rows.
class PullUpLoadMoreFooter : public PullRefreshView {
public:
    PullUpLoadMoreFooter() : PullRefreshView("上拉可以加载更多数据", "松开马上加载更多数据", "正在刷新...") {}
};

}  // namespace uikit
