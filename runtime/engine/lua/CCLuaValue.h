#pragma once

#include <list>
#include <map>
#include <string>
#include <variant>

namespace cocos2d {

class CCObject;
class CCLuaValue;

typedef std::map<std::string, CCLuaValue> CCLuaValueDict;
typedef CCLuaValueDict::const_iterator CCLuaValueDictIterator;
typedef std::list<CCLuaValue> CCLuaValueArray;
typedef CCLuaValueArray::const_iterator CCLuaValueArrayIterator;

typedef enum {
    CCLuaValueTypeInt,
    CCLuaValueTypeFloat,
    CCLuaValueTypeBoolean,
    CCLuaValueTypeString,
    CCLuaValueTypeDict,
    CCLuaValueTypeArray,
    CCLuaValueTypeCCObject
} CCLuaValueType;

// A value native code hands to a script: it becomes a number, boolean, string, table or engine
// object userdata when pushed (CCLuaStack::pushCCLuaValue). An object value retains its object.
class CCLuaValue {
public:
    static const CCLuaValue intValue(const int intValue);
    static const CCLuaValue floatValue(const float floatValue);
    static const CCLuaValue booleanValue(const bool booleanValue);
    static const CCLuaValue stringValue(const char* stringValue);
    static const CCLuaValue stringValue(const std::string& stringValue);
    static const CCLuaValue dictValue(const CCLuaValueDict& dictValue);
    static const CCLuaValue arrayValue(const CCLuaValueArray& arrayValue);
    static const CCLuaValue ccobjectValue(CCObject* ccobjectValue, const char* objectTypename);
    static const CCLuaValue ccobjectValue(CCObject* ccobjectValue, const std::string& objectTypename);

    // An int 0.
    CCLuaValue();
    CCLuaValue(const CCLuaValue& rhs);
    CCLuaValue& operator=(const CCLuaValue& rhs);
    ~CCLuaValue();

    CCLuaValueType getType() const { return m_type; }
    const std::string& getObjectTypename() const { return m_objectTypename; }

    // Each read answers the value of its own type, and 0, false, "", empty or null otherwise.
    int intValue() const;
    float floatValue() const;
    bool booleanValue() const;
    const std::string& stringValue() const;
    const CCLuaValueDict& dictValue() const;
    const CCLuaValueArray& arrayValue() const;
    CCObject* ccobjectValue() const;

private:
    void retainObject() const;
    void releaseObject() const;

    CCLuaValueType m_type = CCLuaValueTypeInt;
    std::variant<int, float, bool, std::string, CCLuaValueDict, CCLuaValueArray, CCObject*> m_field{0};
    std::string m_objectTypename;
};

}  // namespace cocos2d
