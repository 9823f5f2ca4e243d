#pragma once

#include "Runtime/BaseClasses/MessageIdentifier.h"
#include <cstdint>
#include <cstring>
#include <type_traits>

class Object;

// The data sent with a message: its kind (a parameter type code) and one value.
struct MessageData
{
    int type = kNoMessageParameter;
    union
    {
        intptr_t raw;
        int intData;
        bool boolData;
        float floatData;
        Object* objectData;
        void* pointerData;
    };

    MessageData() : raw(0) {}

    static MessageData Int(int value)
    {
        MessageData d;
        d.type = kIntMessageParameter;
        d.intData = value;
        return d;
    }
    static MessageData Bool(bool value)
    {
        MessageData d;
        d.type = kBoolMessageParameter;
        d.boolData = value;
        return d;
    }
    static MessageData Float(float value)
    {
        MessageData d;
        d.type = kFloatMessageParameter;
        d.floatData = value;
        return d;
    }
    // An engine object passed as the given class (a class ID, 1-99999).
    static MessageData ObjectOfClass(Object* object, int classID)
    {
        MessageData d;
        d.type = classID;
        d.objectData = object;
        return d;
    }
    // A record (collision, script object) passed by reference under its kind.
    static MessageData Record(void* record, int kind)
    {
        MessageData d;
        d.type = kind;
        d.pointerData = record;
        return d;
    }

    template <class T> T GetData() const;
};

template <> inline int MessageData::GetData<int>() const
{
    return intData;
}
template <> inline bool MessageData::GetData<bool>() const
{
    return boolData;
}
template <> inline float MessageData::GetData<float>() const
{
    return floatData;
}
template <class T> inline T MessageData::GetData() const
{
    static_assert(std::is_pointer_v<T>, "MessageData holds an int, bool, float or a pointer");
    return static_cast<T>(pointerData);
}
