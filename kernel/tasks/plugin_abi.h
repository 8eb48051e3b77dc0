/* The binary interface between morvis and a task plug-in (a shared object
 * with the extension ".slv" in the program's "solvers" folder).
 *
 * Plain C, so a plug-in may be written in any language that can export C
 * routines. Every export is optional and looked up by its exact name; morvis
 * reads a missing one as its default (noted below). Morvis loads a plug-in
 * only by its absolute path in the "solvers" folder.
 *
 * Truth values are one byte: 0 false, anything else true.
 *
 * Texts are UTF-8 (a text that is not valid UTF-8 is read as Windows-1251).
 * A text the plug-in hands back is written into a buffer the caller owns:
 *   - `buffer` points to `size` bytes (size >= 1);
 *   - the plug-in writes at most size - 1 bytes of the text, cut at a
 *     character boundary, followed by a terminating zero byte;
 *   - the result is the length in bytes of the WHOLE text (without the zero
 *     byte). A result >= size tells the caller the text was cut; for the
 *     text-only queries (MorvisTextExport) the caller may then call again
 *     with a buffer of result + 1 bytes.
 * Texts the caller passes in (`option`) are zero-terminated and owned by the
 * caller for the duration of the call only.
 *
 * Exports must not let an exception or a signal escape; morvis guards every
 * call, but a plug-in that throws is reported as faulty.
 */
#ifndef MORVIS_SOLVING_PLUGINS_PLUGIN_ABI_H
#define MORVIS_SOLVING_PLUGINS_PLUGIN_ABI_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef uint8_t MorvisBool;

/* "ISSOLVER", "ISMESHGENERATOR": what the plug-in is. A plug-in that exports
 * neither is not a task plug-in at all. Missing: false. */
typedef MorvisBool MorvisFlagExport(void);

/* "GETTASKTYPE": the task kind: 1, 2 single-solution tasks, 3 natural
 * frequencies and modes, 4 frequency response (".eg" steps), 5 time response
 * (".tm" steps). Missing: 255, no known kind. */
typedef uint8_t MorvisTaskTypeExport(void);

/* "GETDIMNUM" (missing: -1), "GetVerMajor", "GetVerMinor" (missing: 0). */
typedef int32_t MorvisIntegerExport(void);

/* "GETDESCRIPTION", "GetOpts", "GetOptionString": a text into the caller's
 * buffer, as described above. Missing GETDESCRIPTION: empty text.
 *   GetOpts:         every option as "Name=value", one per line (CR LF between).
 *   GetOptionString: a listing for people: every option with its kind, the
 *                    values it accepts and its current value; it starts with
 *                    a line break, since morvis puts a heading in front. */
typedef uint32_t MorvisTextExport(char* buffer, uint32_t size);

/* "GetOptsChecked", "GetOptionStringChecked": GetOpts and GetOptionString
 * with a way to say that the options could not be read (the file that holds
 * them missing, unreadable or damaged). The text and the result are as
 * above; `*read` is set false when the options could not be read, the text
 * then being the reason (naming the file and why), and is left true
 * otherwise. morvis calls these in place of GetOpts and GetOptionString when
 * the plug-in exports them; a plug-in without them is called as before. */
typedef uint32_t MorvisCheckedTextExport(char* buffer, uint32_t size, MorvisBool* read);

/* "ABOUT", "SetConfiguration", "SetOptions": the plug-in's own windows. */
typedef void MorvisActionExport(void);

/* "SetOpts": sets one option from the text "Name=value" (or "Name" alone).
 * Result true when the option was taken. The plug-in may put a message into
 * `message` (a caller-owned buffer of `message_size` bytes, filled as above;
 * the caller never calls twice, so a message that does not fit stays cut). */
typedef MorvisBool MorvisSetOptionExport(const char* option, char* message, uint32_t message_size);

/* "BuildMesh2D": fills the mesh of the document `document` (an opaque handle
 * of the calling program). Result true when a mesh was built. */
typedef MorvisBool MorvisBuildMeshExport(void* document);

/* What morvis offers a plug-in: access to morvis' settings file. `key` is a
 * key path below the program's key "\Software\Halvik\Morvis", written with a
 * leading backslash ("\data1.ini"); value names and key paths compare without
 * regard to case. Both routines are safe to call at any time while the
 * plug-in is loaded. */
typedef struct MorvisPluginHost {
  uint32_t struct_size; /* sizeof(MorvisPluginHost) of the caller; later fields only when it is larger */
  /* Reads the value into the buffer (filled as above). Result: the length of
   * the whole value, or -1 when there is no such value or it cannot be read. */
  int32_t (*ReadSetting)(const char* key, const char* name, char* buffer, uint32_t size);
  /* Stores the value; true when it was stored. */
  MorvisBool (*WriteSetting)(const char* key, const char* name, const char* value);
} MorvisPluginHost;

/* "AttachHost": called once right after loading, before any other export.
 * The table stays valid while the plug-in is loaded. */
typedef void MorvisAttachHostExport(const MorvisPluginHost* host);

#ifdef __cplusplus
}
#endif

#endif /* MORVIS_SOLVING_PLUGINS_PLUGIN_ABI_H */
