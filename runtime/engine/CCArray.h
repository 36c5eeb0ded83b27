#pragma once

#include <vector>

#include "CCObject.h"

namespace cocos2d {

// An ordered list of engine objects; it holds a reference to each element.
class CCArray : public CCObject {
public:
    CCArray() = default;
    ~CCArray() override;

    static CCArray* create();
    static CCArray* createWithObject(CCObject* pObject);
    static CCArray* createWithArray(CCArray* otherArray);
    static CCArray* createWithCapacity(unsigned int capacity);

    bool init() { return true; }
    bool initWithCapacity(unsigned int capacity);

    unsigned int count() const { return static_cast<unsigned int>(m_objects.size()); }
    unsigned int capacity() const { return static_cast<unsigned int>(m_objects.capacity()); }
    // The index of the first occurrence, or UINT_MAX (CC_INVALID_INDEX) when absent.
    unsigned int indexOfObject(CCObject* object) const;
    // Null when the index is out of range. Inline: each frame walks every child of every node.
    CCObject* objectAtIndex(unsigned int index) const {
        return index < m_objects.size() ? m_objects[index] : nullptr;
    }
    CCObject* lastObject() const;
    CCObject* randomObject() const;
    bool containsObject(CCObject* object) const;

    void addObject(CCObject* object);
    void addObjectsFromArray(CCArray* otherArray);
    // An index past the end appends.
    void insertObject(CCObject* object, unsigned int index);
    void removeLastObject(bool bReleaseObj = true);
    // Removes the first occurrence.
    void removeObject(CCObject* object, bool bReleaseObj = true);
    void removeObjectAtIndex(unsigned int index, bool bReleaseObj = true);
    void removeObjectsInArray(CCArray* otherArray);
    void removeAllObjects();
    void replaceObjectAtIndex(unsigned int uIndex, CCObject* pObject, bool bReleaseObject = true);
    void exchangeObjectAtIndex(unsigned int index1, unsigned int index2);
    void reverseObjects();

    std::vector<CCObject*>::const_iterator begin() const { return m_objects.begin(); }
    std::vector<CCObject*>::const_iterator end() const { return m_objects.end(); }
    const std::vector<CCObject*>& data() const { return m_objects; }

private:
    std::vector<CCObject*> m_objects;
};

inline constexpr unsigned int CC_INVALID_INDEX = 0xffffffffu;

}  // namespace cocos2d

// Walks an array by index, so that elements removed on the way end the walk early instead of
// reading freed storage.
#define CCARRAY_FOREACH(__array__, __object__)                                        \
    for (unsigned int __ccarray_index__ = 0;                                          \
         (__array__) && __ccarray_index__ < (__array__)->count() &&                   \
         (((__object__) = (__array__)->objectAtIndex(__ccarray_index__)) != nullptr); \
         ++__ccarray_index__)

#define CCARRAY_FOREACH_REVERSE(__array__, __object__)                                    \
    for (unsigned int __ccarray_index__ = (__array__) ? (__array__)->count() : 0;         \
         __ccarray_index__ > 0 && __ccarray_index__ <= (__array__)->count() &&            \
         (((__object__) = (__array__)->objectAtIndex(__ccarray_index__ - 1)) != nullptr); \
         --__ccarray_index__)
