/*
 * Describes the settings object that a build stores and the player reads back, with three small
 * value structs nested in it. The Transfer templates are the storage format: one function serves
 * whichever transfer type it is instantiated with, and the order, names and Align calls in it
 * define the layout. The member initialisers supply the values that hold until a transfer
 * overwrites them. Two strings at the end of the class stay outside the stored data.
 */
#pragma once

#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/Serialize/TransferFunctions.h"
#include <string>

// Four floats as stored for colours and rectangles.
struct SerializedColorRGBA
{
    DECLARE_SERIALIZE_NO_PPTR(ColorRGBA)
    float r = 1.0f, g = 1.0f, b = 1.0f, a = 1.0f;
};

struct SerializedRectf
{
    DECLARE_SERIALIZE_NO_PPTR(Rectf)
    float x = 0.0f, y = 0.0f, width = 0.0f, height = 0.0f;
};

// The four floats go through in r, g, b, a order. No Align is needed, since no one-byte field
// precedes or follows inside the struct.
template <class TransferFunction> void SerializedColorRGBA::Transfer(TransferFunction& transfer)
{
    TRANSFER(r);
    TRANSFER(g);
    TRANSFER(b);
    TRANSFER(a);
}

template <class TransferFunction> void SerializedRectf::Transfer(TransferFunction& transfer)
{
    TRANSFER(x);
    TRANSFER(y);
    TRANSFER(width);
    TRANSFER(height);
}

// The aspect ratios a standalone build supports; "Others" comes first in memory.
struct AspectRatios
{
    DECLARE_SERIALIZE_NO_PPTR(AspectRatios)
    bool others = true;
    // These initialisers make a fresh object support every ratio, so a ratio is excluded only when
    // stored data or code sets its flag to false.
    bool ratio4x3 = true;
    bool ratio5x4 = true;
    bool ratio16x10 = true;
    bool ratio16x9 = true;
};

// The stream order differs from the declaration order: others is declared first but transferred
// last. The struct therefore cannot be copied to or from the stream as one block.
template <class TransferFunction> void AspectRatios::Transfer(TransferFunction& transfer)
{
    // The stored names are not C++ identifiers, so each is passed explicitly. Changing one of
    // these strings changes the name under which the flag is stored.
    transfer.Transfer(ratio4x3, "4:3");
    transfer.Transfer(ratio5x4, "5:4");
    transfer.Transfer(ratio16x10, "16:10");
    transfer.Transfer(ratio16x9, "16:9");
    transfer.Transfer(others, "Others");
    // Five bools have just gone through, so the stream is padded here. A struct that contains this
    // one can carry on with its next field without an Align of its own.
    transfer.Align();
}

// The product's identity, screen, orientation and rendering options, as the build wrote them. Fields of
// other platforms are read and kept.
class PlayerSettings : public GlobalGameManager
{
    REGISTER_DERIVED_CLASS(PlayerSettings, GlobalGameManager)
    DECLARE_OBJECT_SERIALIZE(PlayerSettings)

    PlayerSettings(MemLabelId label, ObjectCreationMode mode) : GlobalGameManager(label, mode) {}

    void CheckConsistency() override;

    // Orientations 0-3: portrait, portrait upside down, landscape right, landscape left.
    bool GetAutorotationAllowed(int orientation) const;
    int GetDesiredColorSpace() const;

    // Declaration order here has no bearing on the stored data; Transfer alone decides that.
    // Strings without an initialiser start empty.
    bool androidProfiler = false;
    int defaultScreenOrientation = 0;
    int targetDevice = 2;
    int targetPlatform = 1;
    int targetResolution = 0;
    int accelerometerFrequency = 60;
    std::string companyName;
    std::string productName;
    // This field and reservedBool below still take a place in the stream. Removing either from
    // Transfer would change the layout of the fields after it.
    std::string reservedString;
    int defaultScreenWidth = 1024;
    int defaultScreenHeight = 768;
    int defaultScreenWidthWeb = 960;
    int defaultScreenHeightWeb = 600;
    int renderingPath = 1;
    int activeColorSpace = 0;
    bool mtRendering = true;
    int iosShowActivityIndicatorOnLoading = -1;
    int androidShowActivityIndicatorOnLoading = -1;
    int displayResolutionDialog = 1;
    // The four flags stand in the same order as the orientation numbers 0-3 described above.
    bool allowedAutorotateToPortrait = true;
    bool allowedAutorotateToPortraitUpsideDown = true;
    bool allowedAutorotateToLandscapeRight = true;
    bool allowedAutorotateToLandscapeLeft = true;
    bool useOSAutorotation = true;
    bool use32BitDisplayBuffer = false;
    bool use24BitDepthBuffer = false;
    bool defaultIsFullScreen = false;
    bool runInBackground = false;
    bool captureSingleScreen = false;
    bool overrideIPodMusic = false;
    bool usePlayerLog = true;
    bool reservedBool = false;
    bool xboxSkinOnGPU = true;
    bool xboxEnableAvatar = false;
    bool xboxEnableKinect = false;
    bool xboxEnableKinectAutoTracking = false;
    bool xboxEnableSpeech = false;
    int wiiHio2Usage = -1;
    int wiiLoadingScreenRectPlacement = 0;
    // Starts as opaque white, because each component of the struct defaults to 1.
    SerializedColorRGBA wiiLoadingScreenBackground;
    int wiiLoadingScreenPeriod = 1000;
    std::string wiiLoadingScreenFileName;
    SerializedRectf wiiLoadingScreenRect;
    AspectRatios supportedAspectRatios;

    // Not serialized: read by the script API.
    std::string absoluteURL;
    // Neither this nor absoluteURL is passed to Transfer, so loading settings leaves both as they
    // were and saving drops them.
    std::string srcValue;

protected:
    // Being protected, the destructor rules out stack instances and a plain delete from outside.
    // The object ends through the engine's own deletion, as when DestroyWorld passes each manager
    // to DeleteObjectWithLabel.
    ~PlayerSettings() override {}
};

// A field that is added, moved or removed here changes the stored layout, so data and code must
// change together. Keep each run of bools closed by its Align.
template <class TransferFunction> void PlayerSettings::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(2);
    transfer.Transfer(androidProfiler, "AndroidProfiler");
    // A single bool precedes the ints; without the padding they would start off their boundary.
    transfer.Align();
    transfer.Transfer(defaultScreenOrientation, "defaultScreenOrientation");
    transfer.Transfer(targetDevice, "targetDevice");
    transfer.Transfer(targetPlatform, "targetPlatform");
    transfer.Transfer(targetResolution, "targetResolution");
    transfer.Transfer(accelerometerFrequency, "accelerometerFrequency");
    // This call follows ints rather than bools, yet it belongs to the sequence as much as the
    // others do.
    transfer.Align();
    transfer.Transfer(companyName, "companyName");
    transfer.Transfer(productName, "productName");
    transfer.Transfer(reservedString, "m_ReservedString");
    transfer.Transfer(defaultScreenWidth, "defaultScreenWidth");
    transfer.Transfer(defaultScreenHeight, "defaultScreenHeight");
    // Older data holds this value and the next under other names. InitializeEngine registers those
    // renamings before any manager is read, and that order must stay.
    transfer.Transfer(defaultScreenWidthWeb, "defaultScreenWidthWeb");
    transfer.Transfer(defaultScreenHeightWeb, "defaultScreenHeightWeb");
    transfer.Transfer(renderingPath, "m_RenderingPath");
    transfer.Transfer(activeColorSpace, "m_ActiveColorSpace");
    transfer.Transfer(mtRendering, "m_MTRendering");
    transfer.Align();
    transfer.Transfer(iosShowActivityIndicatorOnLoading, "iosShowActivityIndicatorOnLoading");
    transfer.Transfer(androidShowActivityIndicatorOnLoading, "androidShowActivityIndicatorOnLoading");
    transfer.Transfer(displayResolutionDialog, "displayResolutionDialog");
    // Seven bools run from here to the next Align. With one byte each and a four-byte boundary,
    // that Align adds one byte.
    transfer.Transfer(allowedAutorotateToPortrait, "allowedAutorotateToPortrait");
    transfer.Transfer(allowedAutorotateToPortraitUpsideDown, "allowedAutorotateToPortraitUpsideDown");
    transfer.Transfer(allowedAutorotateToLandscapeRight, "allowedAutorotateToLandscapeRight");
    transfer.Transfer(allowedAutorotateToLandscapeLeft, "allowedAutorotateToLandscapeLeft");
    transfer.Transfer(useOSAutorotation, "useOSAutorotation");
    transfer.Transfer(use32BitDisplayBuffer, "use32BitDisplayBuffer");
    transfer.Transfer(use24BitDepthBuffer, "use24BitDepthBuffer");
    transfer.Align();
    // Eleven bools form this run, the reserved one included. On a four-byte boundary they fill 11
    // bytes and the Align brings them to 12, so one more bool would use up the padding.
    transfer.Transfer(defaultIsFullScreen, "defaultIsFullScreen");
    transfer.Transfer(runInBackground, "runInBackground");
    transfer.Transfer(captureSingleScreen, "captureSingleScreen");
    // The stored name contains spaces and differs from the member's name; it has to stay as it is
    // for existing data to match.
    transfer.Transfer(overrideIPodMusic, "Override IPod Music");
    transfer.Transfer(usePlayerLog, "usePlayerLog");
    transfer.Transfer(reservedBool, "m_ReservedFlag");
    transfer.Transfer(xboxSkinOnGPU, "xboxSkinOnGPU");
    transfer.Transfer(xboxEnableAvatar, "xboxEnableAvatar");
    transfer.Transfer(xboxEnableKinect, "xboxEnableKinect");
    transfer.Transfer(xboxEnableKinectAutoTracking, "xboxEnableKinectAutoTracking");
    transfer.Transfer(xboxEnableSpeech, "xboxEnableSpeech");
    transfer.Align();
    transfer.Transfer(wiiHio2Usage, "wiiHio2Usage");
    transfer.Transfer(wiiLoadingScreenRectPlacement, "wiiLoadingScreenRectPlacement");
    transfer.Transfer(wiiLoadingScreenBackground, "wiiLoadingScreenBackground");
    transfer.Transfer(wiiLoadingScreenPeriod, "wiiLoadingScreenPeriod");
    transfer.Transfer(wiiLoadingScreenFileName, "wiiLoadingScreenFileName");
    // A string can have any length, so the stream is aligned again before the floats of the
    // rectangle.
    transfer.Align();
    transfer.Transfer(wiiLoadingScreenRect, "wiiLoadingScreenRect");
    transfer.Transfer(supportedAspectRatios, "m_SupportedAspectRatios");
}

PlayerSettings& GetPlayerSettings();
// Can return null, and NotifyPlayerQuit relies on that to tell whether settings exist. The
// reference form above gives a caller no such test.
PlayerSettings* GetPlayerSettingsPtr();
// The field renamings of old data ("defaultWebScreenWidth" and "defaultWebScreenHeight").
void RegisterPlayerSettingsRenamings();
void RegisterClass_PlayerSettings();
