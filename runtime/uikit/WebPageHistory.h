#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace uikit {

// What a web view went through: the pages in its back list, the one shown, whether a load is
// under way and whether its start still has to be told. Both system web views keep one.
class WebPageHistory {
public:
    // A new page after the one shown; the pages ahead of it are dropped, as a browser drops them.
    void visit(std::string url);
    bool canGoBack() const { return current_ > 0; }
    // Steps back one page; false on the first page.
    bool goBack();
    // The page shown (its URL as text), "" before any load.
    std::string currentURL() const;
    // The page a step back would show, "" on the first page.
    std::string backURL() const;
    const std::vector<std::string>& pages() const { return pages_; }

    // A load has begun; its start is told on the next turn of the run loop, or before its end
    // when the page ends first. Answers the load's number.
    unsigned beginLoad() { return loading_ = true, startPending_ = true, ++loads_; }
    // The number of the load begun last.
    unsigned loadNumber() const { return loads_; }
    // Whether the start is still to be told; clears it.
    bool takePendingStart();
    void endLoad() { loading_ = false; }
    bool isLoading() const { return loading_; }

private:
    std::vector<std::string> pages_;
    std::size_t current_ = 0;
    bool loading_ = false;
    bool startPending_ = false;
    unsigned loads_ = 0;
};

}  // namespace uikit
