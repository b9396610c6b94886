/* Kurvex.dll: the calling convention of every export. */
#ifndef KURVEX_API_H
#define KURVEX_API_H

/* Exported through the library's .def file under undecorated names. */
#ifndef KX_API
#ifdef KURVEX_BUILDING_DLL
#define KX_API __stdcall
#else
#define KX_API __declspec(dllimport) __stdcall
#endif
#endif

#endif
