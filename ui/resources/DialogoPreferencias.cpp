// The pages of "Preferências" (the user's preferences): settlement,
// entry, tree and treasury.
#include "mfc/ControleArvore.h"
#include "mfc/Mensagens.h"
#include "ui/resources/RecursosCalvimo.h"

namespace {

// Describes four separate child dialogs that serve as preference pages, sharing the styles below.
// WS_CAPTION is there for its text: a property sheet takes a page's tab label from the caption.
// The pages consist of radio groups for exclusive choices and check boxes for independent ones,
// and the WS_GROUP flags decide where each radio group starts and ends, so the order of the rows
// matters for behaviour and not just for looks.
constexpr DWORD PAGINA = WS_CHILD | WS_CAPTION | DS_SETFONT;
constexpr DWORD MARCA = WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX;
constexpr DWORD OPCAO = WS_VISIBLE | BS_AUTORADIOBUTTON;
constexpr DWORD GRUPO = WS_VISIBLE | BS_GROUPBOX;
// Opens a radio group and gives it its single Tab stop; the arrow keys then move among the OPCAO
// buttons that follow, up to the next control with WS_GROUP.
constexpr DWORD PRIMEIRA_OPCAO = OPCAO | WS_TABSTOP | WS_GROUP;

}  // namespace

// The ids of the five radio buttons do not follow the screen order: the second is 2054 and the
// fifth 2539. Map each id by name, not by its distance from 2051. WS_GROUP on the next frame ends
// the group.
ModeloDialogo DialogoPPDadosBaixa()
{
  // This page is 350 wide against 262 for the other three, to fit its long captions on one line.
  return {IDD_PP_DADOS_BAIXA, "Baixa", 0, 0, 350, 176, PAGINA, 0, "MS Shell Dlg", 8,
          {
              {0xFFFF, "Button", "Opções de Visualização dos Dados", 7, 5, 336, 74, GRUPO},
              {2051, "Button", "Manter dados digitados e data do Sistema Operacional", 14, 17, 322, 10, PRIMEIRA_OPCAO},
              {2054, "Button", "Manter dados digitados e datas com o vencimento do título", 14, 29, 322, 10, OPCAO},
              {2052, "Button", "Manter todos os dados digitados", 14, 41, 322, 10, OPCAO},
              {2053, "Button", "Limpar os campos", 14, 53, 322, 10, OPCAO},
              {2539, "Button", "Manter todos os dados digitados após gravar baixa", 14, 65, 322, 10, OPCAO},
              {0xFFFF, "Button", "Ocorrência:", 7, 83, 336, 38, GRUPO | WS_GROUP},
              {2251, "Button", "Efetuar ocorrência de devolução na baixa", 14, 95, 322, 10, MARCA | WS_GROUP},
              {2252, "Button", "Efetuar ocorrência de abatimento na baixa", 14, 107, 322, 10, MARCA},
              {2165, "Button", "Permitir lançar nota fiscal e/ou encargos pela pasta \"Origem\" da tela de baixa", 7, 127,
               336, 10, MARCA},
              {2532, "Button", "Bloquear o uso de filial recebedora/pagadora diferente da filial do título", 7, 141, 336,
               10, MARCA},
              {2535, "Button", "Manter opção \"Emitir Recibo\" checada", 7, 155, 336, 10, MARCA},
          }};
}

// Five independent check boxes, 14 units apart. The first three are worded in the negative, so a
// tick means the tab is disabled.
ModeloDialogo DialogoPPLancamento()
{
  return {IDD_PP_LANCAMENTO, "Lançamento", 0, 0, 262, 176, PAGINA, 0, "MS Shell Dlg", 8,
          {
              {2214, "Button", "Desabilitar pasta Origem", 7, 9, 240, 10, MARCA},
              {2215, "Button", "Desabilitar pasta Complementos", 7, 23, 240, 10, MARCA},
              {2216, "Button", "Desabilitar pasta Comissão", 7, 37, 240, 10, MARCA},
              {2409, "Button", "Pedir confirmação de alteração", 7, 51, 240, 10, MARCA},
              {2536, "Button", "Limpar os campos", 7, 65, 240, 10, MARCA},
          }};
}

// Sort key (2056 to 2059) and direction (2060 and 2061) are two radio groups. Without the WS_GROUP
// between them, picking a direction would clear the key. The parts to display are check boxes
// because they can be combined.
ModeloDialogo DialogoPPTreeCFRT()
{
  // The sample tree 2065 has no WS_TABSTOP, so Tab passes over it.
  return {IDD_PP_TREE_CFRT, "Árvore", 0, 0, 262, 176, PAGINA, 0, "MS Shell Dlg", 8,
          {
              {2055, "Static", "Opções de visualização da pasta Sacado:", 7, 6, 248, 8, WS_VISIBLE},
              {0xFFFF, "Button", "Ordenação", 7, 18, 120, 64, GRUPO},
              {2056, "Button", "Código", 14, 30, 108, 10, PRIMEIRA_OPCAO},
              {2057, "Button", "Classificação", 14, 42, 108, 10, OPCAO},
              {2058, "Button", "Sacado", 14, 54, 108, 10, OPCAO},
              {2059, "Button", "Nenhuma", 14, 66, 108, 10, OPCAO},
              {0xFFFF, "Button", "Forma de Ordenação", 135, 18, 120, 40, GRUPO | WS_GROUP},
              {2060, "Button", "Crescente", 142, 30, 108, 10, PRIMEIRA_OPCAO},
              {2061, "Button", "Decrescente", 142, 42, 108, 10, OPCAO},
              {0xFFFF, "Button", "Visualização", 7, 86, 120, 52, GRUPO | WS_GROUP},
              {2062, "Button", "Código", 14, 98, 108, 10, MARCA | WS_GROUP},
              {2063, "Button", "Classificação", 14, 110, 108, 10, MARCA},
              {2064, "Button", "Sacado", 14, 122, 108, 10, MARCA},
              {0xFFFF, "Button", "Exemplo", 135, 62, 120, 108, GRUPO},
              {2065, "SysTreeView32", "", 142, 74, 106, 90,
               WS_VISIBLE | WS_BORDER | TVS_HASLINES | TVS_LINESATROOT | TVS_HASBUTTONS},
          }};
}

// Two captions repeat those of the entry page under other ids: 1158 against 2409 for the change
// confirmation and 1172 against 2536 for clearing the fields. They are separate controls, so each
// must be read by its own id.
ModeloDialogo DialogoPPTesouraria()
{
  return {IDD_PP_TESOURARIA, "Tesouraria", 0, 0, 262, 176, PAGINA, 0, "MS Shell Dlg", 8,
          {
              {1134, "Button", "Verificar saldo negativo na inclusão", 7, 9, 248, 10, MARCA},
              {1135, "Button", "Utilizar retenções em adiantamentos e duplicatas descontadas", 7, 23, 248, 10, MARCA},
              {1158, "Button", "Pedir confirmação de alteração", 7, 37, 248, 10, MARCA},
              {1172, "Button", "Limpar os campos", 7, 51, 248, 10, MARCA},
          }};
}
