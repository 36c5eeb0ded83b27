/*
 * Builds, copies and reads a tagged value that owns one reference to the engine object it holds,
 * if it holds one. The factories set the type tag and the variant together, so the two agree, and
 * the readers go by the variant alone. Copying, assigning and destroying keep the object's count
 * in step through retainObject and releaseObject. Tables nest by holding further values, which
 * count their own objects.
 */
#include "CCLuaValue.h"

#include "CCObject.h"

namespace cocos2d {
namespace {

// One shared empty T per type, built on first use, so that a reader returning a reference has
// something lasting to refer to when the value is of another type.
template <typename T>
const T& emptyOf() {
    static const T empty{};
    return empty;
}

}  // namespace

const CCLuaValue CCLuaValue::intValue(const int intValue) {
    CCLuaValue value;
    value.m_type = CCLuaValueTypeInt;
    value.m_field = intValue;
    return value;
}

const CCLuaValue CCLuaValue::floatValue(const float floatValue) {
    CCLuaValue value;
    value.m_type = CCLuaValueTypeFloat;
    value.m_field = floatValue;
    return value;
}

const CCLuaValue CCLuaValue::booleanValue(const bool booleanValue) {
    CCLuaValue value;
    value.m_type = CCLuaValueTypeBoolean;
    value.m_field = booleanValue;
    return value;
}

// Null becomes empty text first, because a std::string cannot be built from a null pointer.
const CCLuaValue CCLuaValue::stringValue(const char* stringValue) {
    return CCLuaValue::stringValue(std::string(stringValue != nullptr ? stringValue : ""));
}

const CCLuaValue CCLuaValue::stringValue(const std::string& stringValue) {
    CCLuaValue value;
    value.m_type = CCLuaValueTypeString;
    value.m_field = stringValue;
    return value;
}

// Copies the whole tree: nested values go through the copy constructor, so objects inside gain a
// retain of their own.
const CCLuaValue CCLuaValue::dictValue(const CCLuaValueDict& dictValue) {
    CCLuaValue value;
    value.m_type = CCLuaValueTypeDict;
    value.m_field = dictValue;
    return value;
}

const CCLuaValue CCLuaValue::arrayValue(const CCLuaValueArray& arrayValue) {
    CCLuaValue value;
    value.m_type = CCLuaValueTypeArray;
    value.m_field = arrayValue;
    return value;
}

const CCLuaValue CCLuaValue::ccobjectValue(CCObject* ccobjectValue, const char* objectTypename) {
    return CCLuaValue::ccobjectValue(ccobjectValue,
                                     std::string(objectTypename != nullptr ? objectTypename : ""));
}

const CCLuaValue CCLuaValue::ccobjectValue(CCObject* ccobjectValue, const std::string& objectTypename) {
    CCLuaValue value;
    value.m_type = CCLuaValueTypeCCObject;
    value.m_field = ccobjectValue;
    value.m_objectTypename = objectTypename;
    // Must follow the m_field assignment, because retainObject looks for the object there. A null
    // object keeps the object type but is not counted.
    value.retainObject();
    return value;
}

CCLuaValue::CCLuaValue() = default;

CCLuaValue::CCLuaValue(const CCLuaValue& rhs)
    : m_type(rhs.m_type), m_field(rhs.m_field), m_objectTypename(rhs.m_objectTypename) {
    retainObject();
}

CCLuaValue& CCLuaValue::operator=(const CCLuaValue& rhs) {
    if (this != &rhs) {
        // Retain first: rhs may be held only through the object this value releases.
        rhs.retainObject();
        releaseObject();
        m_type = rhs.m_type;
        m_field = rhs.m_field;
        m_objectTypename = rhs.m_objectTypename;
    }
    return *this;
}

// Releases only an object held directly; those inside a dictionary or array are released as their
// elements are destroyed with m_field.
CCLuaValue::~CCLuaValue() {
    releaseObject();
}

void CCLuaValue::retainObject() const {
    if (auto* object = std::get_if<CCObject*>(&m_field); object != nullptr && *object != nullptr) {
        (*object)->retain();
    }
}

void CCLuaValue::releaseObject() const {
    if (auto* object = std::get_if<CCObject*>(&m_field); object != nullptr && *object != nullptr) {
        (*object)->release();
    }
}

// Matches the stored type exactly and never converts: a value made by floatValue(2.5f) reads as 0
// here, not 2.
int CCLuaValue::intValue() const {
    const int* value = std::get_if<int>(&m_field);
    return value != nullptr ? *value : 0;
}

float CCLuaValue::floatValue() const {
    const float* value = std::get_if<float>(&m_field);
    return value != nullptr ? *value : 0.0f;
}

bool CCLuaValue::booleanValue() const {
    const bool* value = std::get_if<bool>(&m_field);
    return value != nullptr && *value;
}

const std::string& CCLuaValue::stringValue() const {
    const std::string* value = std::get_if<std::string>(&m_field);
    return value != nullptr ? *value : emptyOf<std::string>();
}

const CCLuaValueDict& CCLuaValue::dictValue() const {
    const CCLuaValueDict* value = std::get_if<CCLuaValueDict>(&m_field);
    return value != nullptr ? *value : emptyOf<CCLuaValueDict>();
}

const CCLuaValueArray& CCLuaValue::arrayValue() const {
    const CCLuaValueArray* value = std::get_if<CCLuaValueArray>(&m_field);
    return value != nullptr ? *value : emptyOf<CCLuaValueArray>();
}

// Adds no retain for the caller, who must retain the object to keep it beyond this value's life.
CCObject* CCLuaValue::ccobjectValue() const {
    CCObject* const* value = std::get_if<CCObject*>(&m_field);
    return value != nullptr ? *value : nullptr;
}

}  // namespace cocos2d
