/*
 * Holds one in-process copy of the keychain's items and answers reads from it; a change goes into
 * that copy first and then queues the whole file for writing. Reads and writes reach the copy
 * through LoadedKeychain, which loads the file on first use and again when the configured path has
 * changed. A wrapper copies its item when constructed and stores the whole item back, so two
 * wrappers of one identifier don't see each other's changes and the last store wins.
 */
#include "Platform/Services/Keychain.h"
#include "Platform/Device/AtomicFileWrite.h"
#include "Platform/Device/DeviceFacts.h"
#include "Runtime/Utilities/DurableWrites.h"
#include "Runtime/Utilities/FileUtilities.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/PathNameUtility.h"
#include "Runtime/Utilities/PlatformFolders.h"

#include <cstdio>

namespace
{
struct KeychainState
{
    bool loaded = false;
    std::string path;
    KeychainItems items;
};

KeychainState& Keychain()
{
    static KeychainState state;
    return state;
}

void LoadKeychainFile(KeychainState& state)
{
    // Set before anything can fail, so a missing or damaged file counts as loaded and empty
    // instead of being read again at each access.
    state.loaded = true;
    state.items.clear();
    state.path = GetKeychainPath();
    // Writes are queued, so the read has to come after those still pending for this path, or it
    // would bring back older items.
    WaitForDurableWrites(state.path);
    if (!IsFileCreated(state.path))
        return;
    std::string text;
    // Parsed into a local because the parser may have filled in some items before it fails; the
    // state takes them only on success.
    KeychainItems items;
    if (ReadTextFile(text, state.path) && ParseKeychainText(text, items))
    {
        state.items.swap(items);
        return;
    }
    const std::string aside = state.path + ".damaged";
    ErrorString(
        FormatString("The keychain file %s is damaged; the keychain starts empty and the file is kept "
                     "as %s",
                     state.path.c_str(), aside.c_str()));
    // With the file moved away, the next load finds none and returns early, and the next write
    // creates a new one at the path.
    std::rename(state.path.c_str(), aside.c_str());
}

KeychainState& LoadedKeychain()
{
    KeychainState& state = Keychain();
    if (!state.loaded || state.path != GetKeychainPath())
        LoadKeychainFile(state);
    return state;
}
} // namespace

std::string GetKeychainPath()
{
    const std::string& named = GetDeviceFacts().keychain;
    if (!named.empty())
        return IsAbsolutePath(named) ? named : AppendPathName(GetBundlePath(), named);
    return AppendPathName(DeleteLastPathNameComponent(GetSandboxRoot()), "Keychain");
}

KeychainItem ReadKeychainItem(const std::string& identifier)
{
    KeychainState& state = LoadedKeychain();
    auto it = state.items.find(identifier);
    return it != state.items.end() ? it->second : KeychainItem();
}

bool WriteKeychainItem(const std::string& identifier, const KeychainItem& item)
{
    KeychainState& state = LoadedKeychain();
    // The file is written (and synced, on the durable writer thread) only when the item changes.
    auto stored = state.items.find(identifier);
    // An item that isn't stored yet doesn't match even when it is empty, so it is still added and
    // written.
    if (stored != state.items.end() && stored->second == item)
        return true;
    state.items[identifier] = item;
    QueueFileWriteAtomically(state.path, FormatKeychainText(state.items), 0600,
                             FormatString("The keychain file %s could not be written", state.path.c_str()));
    return true;
}

void ResetKeychain()
{
    Keychain() = KeychainState();
}

KeychainItemWrapper::KeychainItemWrapper(const std::string& identifier)
    : m_Identifier(identifier), m_Item(ReadKeychainItem(identifier))
{
}

const std::string* KeychainItemWrapper::FindString(const std::string& key) const
{
    // The pointer leads into m_Item: setting the same key later changes the text behind it, and it
    // ends with the wrapper.
    auto it = m_Item.strings.find(key);
    return it != m_Item.strings.end() ? &it->second : nullptr;
}

const bool* KeychainItemWrapper::FindBoolean(const std::string& key) const
{
    auto it = m_Item.booleans.find(key);
    return it != m_Item.booleans.end() ? &it->second : nullptr;
}

const int64_t* KeychainItemWrapper::FindDate(const std::string& key) const
{
    auto it = m_Item.dates.find(key);
    return it != m_Item.dates.end() ? &it->second : nullptr;
}

void KeychainItemWrapper::SetString(const std::string& key, const std::string& value)
{
    m_Item.strings[key] = value;
    Store();
}

void KeychainItemWrapper::SetPendingString(const std::string& key, const std::string& value)
{
    m_Item.strings[key] = value;
}

void KeychainItemWrapper::SetBoolean(const std::string& key, bool value)
{
    m_Item.booleans[key] = value;
    Store();
}

void KeychainItemWrapper::SetDate(const std::string& key, int64_t seconds)
{
    m_Item.dates[key] = seconds;
    Store();
}

void KeychainItemWrapper::Store()
{
    WriteKeychainItem(m_Identifier, m_Item);
}
