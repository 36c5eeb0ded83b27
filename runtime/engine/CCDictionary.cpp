/*
 * Keeps retained objects in two separate ordered maps, one per key type, with shared templates
 * doing the storing, finding and removing for both. Lookups return borrowed pointers: they stay
 * valid while the dictionary or someone else holds the object. A release can run a destructor that
 * comes back to this dictionary, so entries are changed or taken out before their objects are
 * released.
 */
#include "CCDictionary.h"

#include "CCArray.h"
#include "CCInteger.h"
#include "CCString.h"

namespace cocos2d {

namespace {

template <typename Key>
void storeObject(std::map<Key, CCObject*>& entries, const Key& key, CCObject* object) {
    // A null object is ignored and does not clear the key; an existing value stays.
    if (object == nullptr) {
        return;
    }
    // The early retain makes storing the object a key already holds harmless: its count goes up by
    // one here and down by one at the release below.
    object->retain();
    auto [it, inserted] = entries.try_emplace(key, object);
    if (!inserted) {
        CCObject* old = it->second;
        it->second = object;
        old->release();
    }
}

template <typename Key>
void removeEntry(std::map<Key, CCObject*>& entries, const Key& key) {
    const auto it = entries.find(key);
    if (it == entries.end()) {
        return;
    }
    CCObject* old = it->second;
    entries.erase(it);
    old->release();
}

template <typename Key>
CCObject* findObject(const std::map<Key, CCObject*>& entries, const Key& key) {
    const auto it = entries.find(key);
    return it == entries.end() ? nullptr : it->second;
}

}  // namespace

CCDictionary::~CCDictionary() {
    removeAllObjects();
}

CCDictionary* CCDictionary::create() {
    CCDictionary* dictionary = new CCDictionary();
    dictionary->autorelease();
    return dictionary;
}

unsigned int CCDictionary::count() const {
    return static_cast<unsigned int>(m_stringEntries.size() + m_integerEntries.size());
}

// Text keys come first, then integer keys: "b", "a" and 2 give "a", "b", 2. The array holds new
// key objects, so later changes to the dictionary don't affect it.
CCArray* CCDictionary::allKeys() const {
    CCArray* keys = CCArray::createWithCapacity(count());
    for (const auto& entry : m_stringEntries) {
        keys->addObject(CCString::create(entry.first));
    }
    for (const auto& entry : m_integerEntries) {
        // Keys are stored as long but returned as int, so only those in int range keep their
        // value.
        keys->addObject(CCInteger::create(static_cast<int>(entry.first)));
    }
    return keys;
}

CCObject* CCDictionary::objectForKey(const std::string& key) const {
    return findObject(m_stringEntries, key);
}

CCObject* CCDictionary::objectForKey(long key) const {
    return findObject(m_integerEntries, key);
}

const CCString* CCDictionary::valueForKey(const std::string& key) const {
    // The cast also fails on a null pointer, so a missing key and a value of another type share
    // the fallback.
    if (const auto* string = dynamic_cast<const CCString*>(objectForKey(key))) {
        return string;
    }
    return CCString::create("");
}

void CCDictionary::setObject(CCObject* pObject, const std::string& key) {
    storeObject(m_stringEntries, key, pObject);
}

void CCDictionary::setObject(CCObject* pObject, long key) {
    storeObject(m_integerEntries, key, pObject);
}

void CCDictionary::removeObjectForKey(const std::string& key) {
    removeEntry(m_stringEntries, key);
}

void CCDictionary::removeObjectForKey(long key) {
    removeEntry(m_integerEntries, key);
}

void CCDictionary::removeAllObjects() {
    // Swapping into locals empties the dictionary first, so the loops stay valid even if a
    // released object's destructor calls back and changes it.
    std::map<std::string, CCObject*> strings;
    std::map<long, CCObject*> integers;
    strings.swap(m_stringEntries);
    integers.swap(m_integerEntries);
    for (auto& entry : strings) {
        entry.second->release();
    }
    for (auto& entry : integers) {
        entry.second->release();
    }
}

}  // namespace cocos2d
