#pragma once

#include <vector>

#include "CCObject.h"

namespace cocos2d {

// A set of engine objects that holds a reference to each. Elements keep the order in which they
// were added, so touches are dispatched in the order the device reported them.
class CCSet : public CCObject {
public:
    using const_iterator = std::vector<CCObject*>::const_iterator;

    CCSet() = default;
    CCSet(const CCSet& rSetObject);
    ~CCSet() override;

    static CCSet* create();

    // A new set (count 1, not autoreleased) with the same elements.
    CCSet* copy() const;
    CCSet* mutableCopy() const { return copy(); }

    int count() const { return static_cast<int>(m_objects.size()); }
    // Adding an element already present does nothing.
    void addObject(CCObject* pObject);
    void removeObject(CCObject* pObject);
    void removeAllObjects();
    bool containsObject(CCObject* pObject) const;
    // The first element, or null.
    CCObject* anyObject() const;

    const_iterator begin() const { return m_objects.begin(); }
    const_iterator end() const { return m_objects.end(); }

private:
    std::vector<CCObject*> m_objects;
};

typedef CCSet::const_iterator CCSetIterator;

}  // namespace cocos2d
