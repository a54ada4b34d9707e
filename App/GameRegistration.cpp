// The game library's anchor: keeps the archive non-empty until the game's
// components arrive.
namespace game {
int gameRegistrationAnchor = 0;
}
