#pragma once
// Placeholder: replaced by the hours, minutes and seconds bars of a dialog row.
