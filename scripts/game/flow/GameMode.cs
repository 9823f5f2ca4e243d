// The game's three modes; each member's text is the name of its level.
public enum GameMode
{
    MenuScene = 0,
    Race = 1,
    Paddock = 2,
}
