// Resource ids shared by the resource script and the code.
#pragma once

// Message box texts.
#define IDP_SOCKETS_INIT_FAILED 101
