#pragma once

#include "runtime/uikit/PullRefreshView.h"

namespace uikit {

// The strip above a table's first row: pulled down, it reloads the list from its start.
class PullDownRefreshHeader : public PullRefreshView {
public:
    PullDownRefreshHeader() : PullRefreshView("下拉可以刷新", "松开马上刷新", "正在刷新...") {}
};

}  // namespace uikit
