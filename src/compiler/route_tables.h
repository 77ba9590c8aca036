// The compiled scenario's tables are declared with the file records they hold.
#pragma once

#include "scenario/file_records.h"
