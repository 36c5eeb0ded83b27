/*
 * Keeps an ordered array of cells and places them as a grid. The array decides the order and the
 * child list decides what is drawn: adding or inserting changes only the array, and needLayout
 * makes new cells children and positions them. Callers adding many cells one by one can therefore
 * pass layout as false until the last.
 */
#include "extensions/src/LQUI/LQCellView.h"

#include "CCArray.h"
#include "CCNode.h"

using cocos2d::CCArray;
using cocos2d::CCNode;

LQCellView::LQCellView() = default;

LQCellView::~LQCellView() {
    if (m_pCells != nullptr) {
        m_pCells->release();
    }
}

LQCellView* LQCellView::create() {
    auto* view = new LQCellView();
    if (view->init()) {
        view->autorelease();
        return view;
    }
    delete view;
    return nullptr;
}

bool LQCellView::init() {
    if (!CCLayer::init()) {
        return false;
    }
    m_pCells = CCArray::create();
    // The array comes autoreleased; the view needs its own reference, which the destructor gives
    // back.
    m_pCells->retain();
    ignoreAnchorPointForPosition(false);
    setAnchorPoint(cocos2d::ccp(0, 1));
    // Not the layer's window size: an empty grid must not give a list a window of content to
    // scroll over.
    setContentSize(cocos2d::CCSizeZero);
    return true;
}

unsigned int LQCellView::getCellCount() const {
    return m_pCells->count();
}

void LQCellView::needLayout() {
    const unsigned int count = m_pCells->count();
    if (count == 0) {
        return;
    }
    const unsigned int columns = static_cast<unsigned int>(m_nColumnNum);
    // Rounds up, so a part-filled last row counts: 7 cells in 3 columns give (7 + 2) / 3 = 3 rows.
    m_nRowNum = static_cast<int>((count + columns - 1) / columns);
    for (unsigned int i = 0; i < count; ++i) {
        auto* cell = static_cast<CCNode*>(m_pCells->objectAtIndex(i));
        const auto column = static_cast<float>(i % columns);
        const auto row = static_cast<float>(i / columns);
        // Cells from an earlier layout already have a parent and are only moved.
        if (cell->getParent() == nullptr) {
            addChild(cell);
        }
        // y grows upwards, so row 0 gets the largest y. With 100 by 50 cells in 3 columns and 3
        // rows, index 4 is column 1 of row 1 and its position is (150, 75).
        cell->setPosition(
            cocos2d::ccp(m_fCellWidth * column + m_fCellWidth * 0.5f,
                         m_fCellHeight * (static_cast<float>(m_nRowNum) - 1 - row) + m_fCellHeight * 0.5f));
    }
    setContentSize(cocos2d::CCSize(static_cast<float>(m_nColumnNum) * m_fCellWidth,
                                   static_cast<float>(m_nRowNum) * m_fCellHeight));
}

void LQCellView::addGrid(CCNode* node, bool layout) {
    if (node == nullptr) {
        return;
    }
    m_pCells->addObject(node);
    if (layout) {
        needLayout();
    }
}

void LQCellView::addGrids(CCArray* nodes) {
    if (nodes == nullptr || nodes->count() == 0) {
        return;
    }
    for (unsigned int i = 0; i < nodes->count(); ++i) {
        auto* node = dynamic_cast<CCNode*>(nodes->objectAtIndex(i));
        // Only nodes can be cells: anything else a script put in the array ends the list.
        if (node == nullptr) {
            break;
        }
        m_pCells->addObject(node);
    }
    needLayout();
}

void LQCellView::insertGrid(CCNode* node, unsigned int index, bool layout) {
    // An index past the end (a script's count gone stale) is ignored rather than appended.
    if (node == nullptr || index > m_pCells->count()) {
        return;
    }
    m_pCells->insertObject(node, index);
    if (layout) {
        needLayout();
    }
}

void LQCellView::removeGrid(CCNode* node) {
    if (node == nullptr) {
        return;
    }
    // Wrapped in an array so that a single removal takes the same path, layout included, as a
    // removal of many.
    CCArray* one = CCArray::createWithObject(node);
    removeGrids(one);
}

void LQCellView::removeGrids(CCArray* nodes) {
    if (nodes == nullptr || m_pCells->count() == 0) {
        return;
    }
    // Held while they leave: the cell list may hold the last reference.
    nodes->retain();
    for (unsigned int i = 0; i < nodes->count(); ++i) {
        auto* node = dynamic_cast<CCNode*>(nodes->objectAtIndex(i));
        if (node == nullptr) {
            // Unlike addGrids, an element that is no node is skipped and the rest are still
            // removed.
            continue;
        }
        if (node->getParent() != nullptr) {
            node->removeFromParentAndCleanup(true);
        }
        m_pCells->removeObject(node);
    }
    nodes->release();
    // Closes the gaps the removed cells left.
    needLayout();
}

void LQCellView::removeAllGrids() {
    m_pCells->removeAllObjects();
    removeAllChildrenWithCleanup(true);
    needLayout();
}

unsigned int LQCellView::getRowCountWithIndex(unsigned int index) const {
    const auto columns = static_cast<unsigned int>(m_nColumnNum);
    // Rounds up: with 3 columns, index 3 gives 5 / 3 = 1 and index 4 gives 6 / 3 = 2.
    return (index + columns - 1) / columns;
}

unsigned int LQCellView::getIndexWithChild(CCNode* node) const {
    if (node == nullptr) {
        return 1;
    }
    const unsigned int index = m_pCells->indexOfObject(node);
    return index == cocos2d::CC_INVALID_INDEX ? 0 : index + 1;
}

void LQCellView::setColumnNum(int columns) {
    if (columns < 1) {
        return;
    }
    m_nColumnNum = columns;
    needLayout();
}

// Cells keep their places until the next layout; set the size before adding cells, or call
// needLayout afterwards.
void LQCellView::setCellSize(float width, float height) {
    m_fCellWidth = width;
    m_fCellHeight = height;
}
