#include "tests/editor/EditorTestSupport.h"
