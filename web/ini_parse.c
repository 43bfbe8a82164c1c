/* inih's string parser for the web build. Debian ships inih prebuilt for the host only, so the
 * wasm build compiles this instead, against Debian's own ini.h, with the same behaviour for the
 * settings the save file uses: [section] lines, name=value or name:value pairs with the spaces
 * around both stripped, whole-line comments starting with ';' or '#', a UTF-8 BOM skipped,
 * lines of any length, and the number of the first bad line returned (parsing goes on). */
#include <ctype.h>
#include <stdlib.h>
#include <string.h>

#include <ini.h>

bool ini_allow_multiline = true;
bool ini_allow_bom = true;
char* ini_start_comment_prefixes = ";#";
bool ini_allow_inline_comments = true;
char* ini_inline_comment_prefixes = ";";
bool ini_use_stack = true;
int ini_max_line = 200;
bool ini_allow_realloc = false;
int ini_initial_alloc = 200;
bool ini_stop_on_first_error = false;
bool ini_allow_no_value = false;

static char* rstrip(char* s) {
    char* p = s + strlen(s);
    while (p > s && isspace((unsigned char)p[-1])) *--p = '\0';
    return s;
}

static char* lskip(char* s) {
    while (*s && isspace((unsigned char)*s)) s++;
    return s;
}

/* The first of `chars` in s, or an inline comment start (a prefix after a space) when those are
 * allowed; the string's end when there is neither. */
static char* find_chars_or_comment(char* s, const char* chars) {
    int was_space = 0;
    while (*s && (!chars || !strchr(chars, *s)) &&
           !(ini_allow_inline_comments && was_space && strchr(ini_inline_comment_prefixes, *s))) {
        was_space = isspace((unsigned char)*s);
        s++;
    }
    return s;
}

int ini_parse_string(const char* string, ini_handler handler, void* user) {
    char* section = calloc(1, 1);
    char* prev_name = calloc(1, 1);
    char* line = NULL;
    size_t cap = 0;
    int lineno = 0, error = 0;
    const char* p = string;
    if (!section || !prev_name) {
        free(section);
        free(prev_name);
        return -2;
    }
    while (*p) {
        const char* nl = strchr(p, '\n');
        const size_t len = nl ? (size_t)(nl - p) : strlen(p);
        if (len + 1 > cap) {
            char* grown = realloc(line, len + 1);
            if (!grown) {
                error = -2;
                break;
            }
            line = grown;
            cap = len + 1;
        }
        memcpy(line, p, len);
        line[len] = '\0';
        p += len + (nl ? 1 : 0);
        lineno++;

        char* start = line;
        if (lineno == 1 && ini_allow_bom && (unsigned char)start[0] == 0xEF &&
            (unsigned char)start[1] == 0xBB && (unsigned char)start[2] == 0xBF)
            start += 3;
        start = lskip(rstrip(start));

        if (*start && strchr(ini_start_comment_prefixes, *start)) {
            /* a comment line */
        } else if (ini_allow_multiline && *prev_name && *start && start > line) {
            /* an indented line continues the previous value */
            if (!handler(user, section, prev_name, start) && !error) error = lineno;
        } else if (*start == '[') {
            char* end = find_chars_or_comment(start + 1, "]");
            if (*end == ']') {
                *end = '\0';
                char* copy = strdup(start + 1);
                if (!copy) {
                    error = -2;
                    break;
                }
                free(section);
                section = copy;
                prev_name[0] = '\0';
            } else if (!error) {
                error = lineno; /* no ']' on a section line */
            }
        } else if (*start) {
            char* end = find_chars_or_comment(start, "=:");
            if (*end == '=' || *end == ':') {
                *end = '\0';
                char* name = rstrip(start);
                char* value = end + 1;
                if (ini_allow_inline_comments) {
                    char* c = find_chars_or_comment(value, NULL);
                    *c = '\0';
                }
                value = lskip(value);
                rstrip(value);
                char* copy = strdup(name);
                if (!copy) {
                    error = -2;
                    break;
                }
                free(prev_name);
                prev_name = copy;
                if (!handler(user, section, name, value) && !error) error = lineno;
            } else if (ini_allow_no_value) {
                *end = '\0';
                if (!handler(user, section, rstrip(start), NULL) && !error) error = lineno;
            } else if (!error) {
                error = lineno; /* neither '=' nor ':' */
            }
        }
        if (ini_stop_on_first_error && error) break;
    }
    free(line);
    free(section);
    free(prev_name);
    return error;
}
