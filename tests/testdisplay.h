// Where the suites' windows go, chosen before Qt starts; one file per host.
#pragma once

void chooseTestDisplay();
