/*
 * Keeps retained objects in a vector and finds them by a linear search on the pointer, so adding,
 * removing and looking up take time in proportion to the size. An element is retained once when
 * added and released once when removed.
 */
#include "CCSet.h"

#include <algorithm>

namespace cocos2d {

CCSet::CCSet(const CCSet& rSetObject) : CCObject() {
    for (CCObject* object : rSetObject.m_objects) {
        addObject(object);
    }
}

CCSet::~CCSet() {
    removeAllObjects();
}

CCSet* CCSet::create() {
    CCSet* set = new CCSet();
    set->autorelease();
    return set;
}

CCSet* CCSet::copy() const {
    return new CCSet(*this);
}

void CCSet::addObject(CCObject* pObject) {
    if (pObject == nullptr || containsObject(pObject)) {
        return;
    }
    pObject->retain();
    m_objects.push_back(pObject);
}

void CCSet::removeObject(CCObject* pObject) {
    const auto it = std::find(m_objects.begin(), m_objects.end(), pObject);
    if (it == m_objects.end()) {
        return;
    }
    m_objects.erase(it);
    pObject->release();
}

void CCSet::removeAllObjects() {
    // The set is emptied before the first release, so a destructor that calls back into it meets
    // an empty set and not a vector being walked.
    std::vector<CCObject*> released;
    released.swap(m_objects);
    for (CCObject* object : released) {
        object->release();
    }
}

bool CCSet::containsObject(CCObject* pObject) const {
    return std::find(m_objects.begin(), m_objects.end(), pObject) != m_objects.end();
}

CCObject* CCSet::anyObject() const {
    return m_objects.empty() ? nullptr : m_objects.front();
}

}  // namespace cocos2d
