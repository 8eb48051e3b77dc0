/*
 * Puts the pre-processor's commands into the registry from one constant table. Each row pairs a
 * declaration text, which gives the parameters and their defaults, with the handler that runs the
 * command and the options for that binding. Registration walks the table in order, declaring a
 * command and then binding its handler. A new command needs a row here and a handler with the
 * common signature.
 */
#include "preprocessing/commands/preprocessor_commands.h"

#include "kernel/command/registry/command_handlers.h"
#include "kernel/command/registry/formal_command.h"
#include "kernel/services/user_services.h"
#include "preprocessing/commands/command_support.h"
#include "preprocessing/commands/layered_commands.h"

namespace morvis {
namespace {

// One row of the table. The last two fields have defaults, so a row that needs neither stops at
// the handler, as LINEKP does.
struct CommandEntry {
  // Name, parameters in order, then optional parts after semicolons. The order matters beyond this
  // table: inverse lines such as "MV,7,HARDWALL,TRUE,EDGE" give their values by position, so
  // reordering the parameters of MV or MOVEKP would break undo.
  const char* declaration;
  // Must equal the first word of `declaration`, since the two are registered by separate calls.
  const char* name;
  CommandProc handler;
  // Only AUTOAREAS sets this; the other rows leave it 0.
  int flags = 0;               // refresh flags the command reports even when it fails
  bool keeps_result = false;  // see HandlerFrame
};

// In the order of registration. Every one works on the open document.
constexpr CommandEntry kPreprocessorCommands[] = {
    {"CIRCLE,MODE=PLANE,X,Y,RX,RY,Z=0,STEPS=20,DIVIDING=FALSE", "CIRCLE", &Cmd_CIRCLE, 0, true},
    {"ARC,X,Y,RX,RY,Z=0,STANG,ENDANG,STEPS=20,DIVIDING=FALSE", "ARC", &Cmd_ARC, 0, true},
    {"LINEKP,KP1,KP2,DIVIDING=FALSE", "LINEKP", &Cmd_LINEKP},
    {"ADDAREA,X,Y,Z=#,MATERIAL=#,HOLE=#", "ADDAREA", &Cmd_ADDAREA, 0, true},
    {"ADDPLANE", "ADDPLANE", &Cmd_ADDPLANE},
    {"AUTOAREAS", "AUTOAREAS", &Cmd_AUTOAREAS, kRefreshAreas},
    {"AREAM,INDEX,MATERIAL=#", "AREAM", &Cmd_AREAM, 0, true},
    {"AREAS,INDEX,PARAM,SWITCH=TRUE", "AREAS", &Cmd_AREAS, 0, true},
    {"GETCONDITION,TYPE=EDGE,NUMBER;UNDO", "GETCONDITION", &Cmd_GETCONDITION},
    {"MV,NUMBER,ACTION,PARAM=#,TYPE=EDGE;UNDO;REM Задает (или DELETE снимает) условие ребра или ключевой точки. "
     "PHI_STAMP_S1 - плавающий электрод: полный заряд электрода в кулонах (в осесимметричной задаче на всё "
     "кольцо, в плоской на метр глубины); положительный заряд дает электроду положительный потенциал. "
     "SIGMA_N_STAMP_S1 - штамп (переходный процесс): перемещения u (u_r) узлов ребра равны, полная сила штампа "
     "вдоль оси x (r) в ньютонах (в осесимметричной задаче на всё кольцо, в плоской на метр глубины)",
     "MV", &Cmd_MV},
    {"TRAC,NUMBER,INTERVAL,ACTION,A=0,B=0,W=0,F=0;UNDO", "TRAC", &Cmd_TRAC},
    {"VALUE,X,Y,R=1;UNDO;REM Выдает значение по указнной переменной в точке. R = 0..32: 0 u (u_r), 1 v (u_z), "
     "2 phi, 8 uvsum (модуль перемещения) - статика и собственные формы; 0-3 u, v, phi, psi (Re) и 4-7 их Im "
     "(imu, imv, imphi, impsi) - частотный анализ; 0-3 u, v, phi, psi - переходный процесс; 9-32 поля "
     "постпроцессора p, dx, dy, e1, e2, ee, ehelast, ehelech, ehmix, ei, emelast, emelech, emix, emmix, ex, ey, "
     "khom, khomv, kmix, kmixv, sxx, sxy, syy, t1",
     "VALUE", &Cmd_VALUE},
    {"ELEV,X1,Y1,X2,Y2,STEPS=20,R=U;UNDO;REM Выдает изменение значения по указнной переменной на отрезке", "ELEV",
     &Cmd_ELEV},
    {"KP,X,Y,Z=0", "KP", &Cmd_KP},
    {"KPS,VERTEX,EDGE,OPERATION=SPLIT", "KPS", &Cmd_KPS},
    {"EXT,SURFINDEX,HEIGHT,NX=0,NY=0,NZ=0", "EXT", &Cmd_EXT},
    // What the view windows draw, drag and edit in their dialogs.
    {"LINE,X1,Y1,X2,Y2,Z=0,DIVIDING=FALSE;REM Отрезок по координатам концов", "LINE", &Cmd_LINE},
    {"RECT,X1,Y1,X2,Y2,Z=0,DIVIDING=FALSE;REM Прямоугольник по двум углам", "RECT", &Cmd_RECT},
    {"BEZIER,X1,Y1,X2,Y2,CX1,CY1,CX2,CY2,Z=0,STEPS=20;REM Кривая Безье по концам и фокусам", "BEZIER", &Cmd_BEZIER},
    {"MOVEKP,NUMBER,X,Y,Z=#;UNDO;REM Перенос ключевой точки", "MOVEKP", &Cmd_MOVEKP},
    {"TRANSLATE,DX,DY,DZ=0,EDGE=#;UNDO;REM Перенос выделения (или ребра EDGE) на вектор", "TRANSLATE", &Cmd_TRANSLATE},
    {"KPNORMAL,NUMBER,NX,NY,SIDE=1,EDGE=#;UNDO;REM Нормаль ключевой точки и её связь с ребром", "KPNORMAL",
     &Cmd_KPNORMAL},
    {"EDGEPARAM,NUMBER,NAME,VALUE;UNDO", "EDGEPARAM", &Cmd_EDGEPARAM},
};

}  // namespace

void RegisterPreprocessorCommands() {
  for (const CommandEntry& entry : kPreprocessorCommands) {
    DeclareCommand(entry.declaration);
    // Passes kNoOpenDocument as `no_document` for each command alike, because the handlers use
    // CurrentDocument; only the flags and `keeps_result` vary by row.
    RegisterCommandProc(entry.name, entry.handler,
                        {.flags = entry.flags, .no_document = kNoOpenDocument, .keeps_result = entry.keeps_result});
  }
}

}  // namespace morvis
