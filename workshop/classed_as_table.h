// The network page's small table of classes (IdClassedAsTable): for the training points and the
// test points of each class, how many the network classes as A and as B. Shown for a network
// with a test set only.
#ifndef VARENTIS_WORKSHOP_CLASSED_AS_TABLE_H
#define VARENTIS_WORKSHOP_CLASSED_AS_TABLE_H

struct Gui;
struct Network;

// Paints the table onto the canvas of IdClassedAsTable in gui's tiny font: a dark ground, the
// heading row ("Classés comme", "A", "B"), then one row a class and role (classed_as_rows,
// view/summary.h), captions at the left and counts right-aligned under "A" and "B", the rows
// spaced to fit the canvas's height. A network
// without a test set leaves the ground alone. Nothing without the canvas.
void draw_classed_as_table(const Gui& gui, const Network& network);

#endif
