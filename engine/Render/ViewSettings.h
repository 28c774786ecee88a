#pragma once
// The view layer's fixed values, kept in one place: the portrait reference screen, the default
// font and its atlas, the sprite scale. Change them here, not at the call sites.
namespace Engine::ViewSettings {

inline constexpr int DefaultScreenWidth = 720;
inline constexpr int DefaultScreenHeight = 1280;
inline constexpr float ReferenceWidth = 720.0f;
inline constexpr float ReferenceHeight = 1280.0f;
// Canvas units per sprite world unit: a sprite of 100 pixels per unit shows at its pixel size.
inline constexpr float ReferencePixelsPerUnit = 100.0f;
// World units per reference pixel: a camera of the default size shows the reference height, so
// a camera-space canvas on a screen of the reference's shape (or wider) spans this many world
// units per canvas unit, and the world speeds and distances of the game read in it.
inline constexpr float WorldUnitsPerReferencePixel = 1.0f / ReferencePixelsPerUnit;
inline constexpr float DefaultCameraSize = ReferenceHeight * 0.5f * WorldUnitsPerReferencePixel;
// How far in front of its camera a camera-space canvas stands (world units).
inline constexpr float CameraCanvasPlaneDistance = 10.0f;
inline constexpr const char* DefaultFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
// The same face in bold, for titles (same package: fonts-dejavu-core).
inline constexpr const char* BoldFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
inline constexpr int DefaultFontSize = 28;
// A glyph atlas is a square of this many glyph cells of its font size per side, at least 256 px.
inline constexpr int GlyphAtlasCellsPerSide = 16;
inline constexpr int GlyphAtlasMaxSide = 2048;

// How far (screen pixels) a pointer must move from where it went down before a drag begins.
inline constexpr float DragThresholdPixels = 10.0f;
// A press held longer than this (game seconds) before release is a long press.
inline constexpr float LongPressSeconds = 1.0f;

}  // namespace Engine::ViewSettings
