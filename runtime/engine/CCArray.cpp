/*
 * Keeps an ordered vector of object pointers and pairs each stored entry with one retain, so an
 * object held twice is retained twice. Objects enter through addObject, insertObject or
 * replaceObjectAtIndex, which all ignore null; that is why a null from objectAtIndex or lastObject
 * can only mean there is no such element. The single removals end in removeObjectAtIndex, which
 * gives the reference back unless told not to. Objects are compared by address.
 */
#include "CCArray.h"

#include <algorithm>
#include <random>

namespace cocos2d {

CCArray::~CCArray() {
    removeAllObjects();
}

CCArray* CCArray::create() {
    CCArray* array = new CCArray();
    array->autorelease();
    return array;
}

CCArray* CCArray::createWithObject(CCObject* pObject) {
    CCArray* array = create();
    array->addObject(pObject);
    return array;
}

CCArray* CCArray::createWithArray(CCArray* otherArray) {
    CCArray* array = create();
    array->addObjectsFromArray(otherArray);
    return array;
}

// Reserves storage only: the count stays 0 until objects are added.
CCArray* CCArray::createWithCapacity(unsigned int capacity) {
    CCArray* array = create();
    array->initWithCapacity(capacity);
    return array;
}

bool CCArray::initWithCapacity(unsigned int capacity) {
    m_objects.reserve(capacity);
    return true;
}

unsigned int CCArray::indexOfObject(CCObject* object) const {
    const auto it = std::find(m_objects.begin(), m_objects.end(), object);
    return it == m_objects.end() ? CC_INVALID_INDEX : static_cast<unsigned int>(it - m_objects.begin());
}

CCObject* CCArray::lastObject() const {
    return m_objects.empty() ? nullptr : m_objects.back();
}

CCObject* CCArray::randomObject() const {
    if (m_objects.empty()) {
        return nullptr;
    }
    // One generator serves every array and starts from its default seed, so the picks follow the
    // same sequence in each run.
    static std::minstd_rand generator;
    return m_objects[std::uniform_int_distribution<std::size_t>(0, m_objects.size() - 1)(generator)];
}

bool CCArray::containsObject(CCObject* object) const {
    return indexOfObject(object) != CC_INVALID_INDEX;
}

void CCArray::addObject(CCObject* object) {
    if (object == nullptr) {
        return;
    }
    object->retain();
    m_objects.push_back(object);
}

void CCArray::addObjectsFromArray(CCArray* otherArray) {
    // Adding an array to itself is refused because push_back could reallocate the vector the loop
    // is walking.
    if (otherArray == nullptr || otherArray == this) {
        return;
    }
    for (CCObject* object : otherArray->m_objects) {
        addObject(object);
    }
}

void CCArray::insertObject(CCObject* object, unsigned int index) {
    if (object == nullptr) {
        return;
    }
    object->retain();
    // The index is clamped to the size: with 3 elements, index 10 inserts at position 3, the end.
    m_objects.insert(m_objects.begin() + std::min<std::size_t>(index, m_objects.size()), object);
}

void CCArray::removeLastObject(bool bReleaseObj) {
    // On an empty array count() - 1 would wrap round to the largest unsigned value.
    if (!m_objects.empty()) {
        removeObjectAtIndex(count() - 1, bReleaseObj);
    }
}

void CCArray::removeObject(CCObject* object, bool bReleaseObj) {
    const unsigned int index = indexOfObject(object);
    if (index != CC_INVALID_INDEX) {
        removeObjectAtIndex(index, bReleaseObj);
    }
}

void CCArray::removeObjectAtIndex(unsigned int index, bool bReleaseObj) {
    if (index >= m_objects.size()) {
        return;
    }
    CCObject* object = m_objects[index];
    // The entry leaves the list before the release, since that may run a destructor which reads
    // this array. With bReleaseObj false the array's reference is not dropped and passes to the
    // caller.
    m_objects.erase(m_objects.begin() + index);
    if (bReleaseObj) {
        object->release();
    }
}

void CCArray::removeObjectsInArray(CCArray* otherArray) {
    if (otherArray == nullptr) {
        return;
    }
    // Works on a copy of the list, so passing this array itself is fine. Each entry removes one
    // occurrence: taking [a] from [a, a, b] leaves [a, b].
    const std::vector<CCObject*> toRemove = otherArray->m_objects;
    for (CCObject* object : toRemove) {
        removeObject(object);
    }
}

void CCArray::removeAllObjects() {
    // Released after the list is empty: a destructor that reads this array sees it consistent.
    std::vector<CCObject*> released;
    // An object that a destructor adds during the loop lands in the fresh list and stays there.
    released.swap(m_objects);
    for (CCObject* object : released) {
        object->release();
    }
}

void CCArray::replaceObjectAtIndex(unsigned int uIndex, CCObject* pObject, bool bReleaseObject) {
    if (pObject == nullptr) {
        return;
    }
    if (uIndex >= m_objects.size()) {
        addObject(pObject);
        return;
    }
    // Retained before the old object is released, so replacing an object with itself cannot
    // destroy it.
    pObject->retain();
    CCObject* old = m_objects[uIndex];
    m_objects[uIndex] = pObject;
    if (bReleaseObject) {
        old->release();
    }
}

void CCArray::exchangeObjectAtIndex(unsigned int index1, unsigned int index2) {
    if (index1 < m_objects.size() && index2 < m_objects.size()) {
        std::swap(m_objects[index1], m_objects[index2]);
    }
}

void CCArray::reverseObjects() {
    std::reverse(m_objects.begin(), m_objects.end());
}

}  // namespace cocos2d
