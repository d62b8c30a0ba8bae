#pragma once

class EditGrid;

// A click on a row of the grid as the user makes it (the middle of its first visible cell): the
// row becomes the cursor row and counts as the user's choice, also where the page is not shown.
void ChooseRow(EditGrid& grid, int row);
