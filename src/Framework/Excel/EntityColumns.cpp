#include "Framework/Excel/EntityColumns.h"

namespace EntityColumns {

// The one compiled copy of each column type's reader and writer (declared extern in the header).
#define ENTITY_COLUMN_DEFINE(T) ENTITY_COLUMN_INSTANCES(, T)
ENTITY_COLUMN_TYPES(ENTITY_COLUMN_DEFINE)
#undef ENTITY_COLUMN_DEFINE

}  // namespace EntityColumns
