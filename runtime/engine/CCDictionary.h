#pragma once

#include <map>
#include <string>

#include "CCObject.h"

namespace cocos2d {

class CCArray;
class CCString;

// A map of engine objects by text key or by integer key; it holds a reference to each value.
// Text keys and integer keys are kept apart, as one dictionary uses one kind.
class CCDictionary : public CCObject {
public:
    CCDictionary() = default;
    ~CCDictionary() override;

    static CCDictionary* create();

    unsigned int count() const;
    // Keys in ascending order: CCString for text keys, CCInteger for integer keys.
    CCArray* allKeys() const;

    CCObject* objectForKey(const std::string& key) const;
    CCObject* objectForKey(long key) const;
    // The value as a string object; an empty string object when the key is missing or is no text.
    const CCString* valueForKey(const std::string& key) const;

    // Replaces an existing value of the key.
    void setObject(CCObject* pObject, const std::string& key);
    void setObject(CCObject* pObject, long key);
    void removeObjectForKey(const std::string& key);
    void removeObjectForKey(long key);
    void removeAllObjects();

    const std::map<std::string, CCObject*>& stringEntries() const { return m_stringEntries; }
    const std::map<long, CCObject*>& integerEntries() const { return m_integerEntries; }

private:
    std::map<std::string, CCObject*> m_stringEntries;
    std::map<long, CCObject*> m_integerEntries;
};

}  // namespace cocos2d
