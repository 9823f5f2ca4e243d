// The cells of a parallax atlas: the top half, two quarter cells below it on the left and eight eighth cells on
// the right.
public enum ParallaxCell
{
    Cell0 = 0,
    Cell1 = 1,
    Cell2 = 2,
    Cell3 = 3,
    Cell4 = 4,
    Cell5 = 5,
    Cell6 = 6,
    Cell7 = 7,
    Cell8 = 8,
    Cell9 = 9,
    Cell10 = 10,
}
