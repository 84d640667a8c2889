#pragma once
// The HTML view's manager, created at start-up in the product layer's order (none yet).
class HTMLManager {};
