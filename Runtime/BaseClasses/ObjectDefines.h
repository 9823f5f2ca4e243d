/*
 * Generates the class identity, registration and factory code that engine classes share. The
 * declaration macro gives a class its Super typedef, its class ID and name, and declares
 * RegisterClass and ProduceInstance; one of the implementation macros then defines RegisterClass,
 * and all but the custom-produce form define ProduceInstance too. Control runs in two stages:
 * RegisterClass_<Type> only hands the callbacks to the registry, and RegisterClass, when called,
 * records the class itself. The declaration macro ends in a public section, so members written
 * after it are public until another access specifier.
 */
#pragma once

// Class declaration helpers for engine classes.
//
// In the class body:   REGISTER_DERIVED_CLASS(GameObject, EditorExtension)
//                      DECLARE_OBJECT_SERIALIZE(GameObject)   (Runtime/Serialize/TransferFunctions.h)
// In the .cpp:         IMPLEMENT_CLASS(GameObject) or IMPLEMENT_ABSTRACT_CLASS(Behaviour)
//                      (the _FULL forms take an initialisation and a cleanup callback, each may be nullptr)
//                      IMPLEMENT_OBJECT_SERIALIZE(GameObject)
//
// IMPLEMENT_CLASS defines `void RegisterClass_<Type>()`, which records the class's callbacks with the
// class registry; engine start calls these for every class of the player.

#define REGISTER_DERIVED_CLASS(TYPE, PARENT)                                                                 \
public:                                                                                                      \
    typedef PARENT Super;                                                                                    \
    static constexpr int GetClassIDStatic()                                                                  \
    {                                                                                                        \
        return ClassID(TYPE);                                                                                \
    }                                                                                                        \
    static const char* GetClassStringStatic()                                                                \
    {                                                                                                        \
        return #TYPE;                                                                                        \
    }                                                                                                        \
    static void RegisterClass();                                                                             \
    static Object* ProduceInstance(MemLabelId label, ObjectCreationMode mode);                               \
    int GetClassID() const override                                                                          \
    {                                                                                                        \
        return ClassID(TYPE);                                                                                \
    }                                                                                                        \
                                                                                                             \
public:

// Shared by the forms below. RegisterClass first makes sure the base has class info, calling the
// base's own RegisterClass if not, which repeats up the chain; the order in which classes are
// registered therefore doesn't matter. For NamedObject, a missing EditorExtension is recorded
// before NamedObject is. TYPE must be complete here because of sizeof, and must be a plain
// identifier because it is pasted into the name of the free function. Super resolves to the parent
// named in the declaration macro, so a class that left that macro out would pick up its base's
// Super instead.
#define IMPLEMENT_CLASS_REGISTRATION_INTERNAL(TYPE, FACTORY, ABSTRACT, INIT, CLEANUP)                        \
    void TYPE::RegisterClass()                                                                               \
    {                                                                                                        \
        if (Object::GetClassInfo(Super::GetClassIDStatic()) == nullptr)                                      \
            Super::RegisterClass();                                                                          \
        Object::RegisterClassInfo(ClassID(TYPE), Super::GetClassIDStatic(), #TYPE, sizeof(TYPE), FACTORY,    \
                                  ABSTRACT);                                                                 \
    }                                                                                                        \
    void RegisterClass_##TYPE()                                                                              \
    {                                                                                                        \
        Object::RegisterClassCallbacks(ClassID(TYPE), &TYPE::RegisterClass, INIT, CLEANUP);                  \
    }

// The factory passes the label both to the allocation and to the constructor, so TYPE needs a
// constructor that takes a label and a creation mode. INIT and CLEANUP are passed on unchanged to
// the class registry.
#define IMPLEMENT_CLASS_FULL(TYPE, INIT, CLEANUP)                                                            \
    Object* TYPE::ProduceInstance(MemLabelId label, ObjectCreationMode mode)                                 \
    {                                                                                                        \
        return VANTLE_NEW(TYPE, label)(label, mode);                                                         \
    }                                                                                                        \
    IMPLEMENT_CLASS_REGISTRATION_INTERNAL(TYPE, &TYPE::ProduceInstance, false, INIT, CLEANUP)

// For a concrete class that needs no callbacks, such as one with no messages to register.
#define IMPLEMENT_CLASS(TYPE) IMPLEMENT_CLASS_FULL(TYPE, nullptr, nullptr)

// ProduceInstance is still defined, since the declaration macro declares it for abstract classes
// too, but it ignores its arguments and returns null. The registry gets a null factory and the
// abstract flag, and TYPE is never constructed here, which would not compile for a class with pure
// virtual methods.
#define IMPLEMENT_ABSTRACT_CLASS_FULL(TYPE, INIT, CLEANUP)                                                   \
    Object* TYPE::ProduceInstance(MemLabelId, ObjectCreationMode)                                            \
    {                                                                                                        \
        return nullptr;                                                                                      \
    }                                                                                                        \
    IMPLEMENT_CLASS_REGISTRATION_INTERNAL(TYPE, nullptr, true, INIT, CLEANUP)

// NamedObject uses this form: it is registered so that derived classes can name it as their base,
// without a factory.
#define IMPLEMENT_ABSTRACT_CLASS(TYPE) IMPLEMENT_ABSTRACT_CLASS_FULL(TYPE, nullptr, nullptr)

// Registration only: the class defines its own ProduceInstance.
#define IMPLEMENT_CLASS_WITH_CUSTOM_PRODUCE(TYPE, INIT, CLEANUP)                                             \
    IMPLEMENT_CLASS_REGISTRATION_INTERNAL(TYPE, &TYPE::ProduceInstance, false, INIT, CLEANUP)
