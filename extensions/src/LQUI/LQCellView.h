#pragma once

#include "CCLayer.h"

namespace cocos2d {
class CCArray;
}

// The grid of a scrolling list: cells in rows of a fixed column count, row 0 at the top, each
// cell centred in its slot. Its position refers to its top left corner (anchor (0, 1)).
class LQCellView : public cocos2d::CCLayer {
public:
    LQCellView();
    ~LQCellView() override;
    static LQCellView* create();
    bool init() override;

    // Lays the cells out; with no cells the grid keeps its size, so a list emptied by a script
    // can still be scrolled over the area until cells come back.
    void needLayout();
    // Null nodes are ignored, and so is an insert past the end of the cells.
    void addGrid(cocos2d::CCNode* node, bool layout);
    void addGrids(cocos2d::CCArray* nodes);
    void insertGrid(cocos2d::CCNode* node, unsigned int index, bool layout);
    void removeGrid(cocos2d::CCNode* node);
    void removeGrids(cocos2d::CCArray* nodes);
    void removeAllGrids();
    // The 1-based row of the cell with 1-based index i.
    unsigned int getRowCountWithIndex(unsigned int index) const;
    // The node's 1-based position among the cells; 0 when it is not a cell, 1 for null.
    unsigned int getIndexWithChild(cocos2d::CCNode* node) const;
    // Counts below 1 are ignored: a script's 0 would otherwise divide every layout by zero.
    void setColumnNum(int columns);
    void setCellSize(float width, float height);

    cocos2d::CCArray* getCells() const { return m_pCells; }
    unsigned int getCellCount() const;
    int getRowNum() const { return m_nRowNum; }
    int getColumnNum() const { return m_nColumnNum; }
    float getCellWidth() const { return m_fCellWidth; }
    float getCellHeight() const { return m_fCellHeight; }

private:
    cocos2d::CCArray* m_pCells = nullptr;
    int m_nRowNum = 1;
    int m_nColumnNum = 1;
    float m_fCellWidth = 0;
    float m_fCellHeight = 0;
};
