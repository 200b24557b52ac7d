/*
 * Describes where an entry came from and starts the program that shows its source document. Both
 * jobs first split the origin word and month/year into key, module code and month with
 * DesmontaOrigem, and the module code then selects a table row. The description joins the table's
 * text, the month and the key; the launch puts the document's monthly code into the program's
 * switches and adds company, user and session. A module code without a program makes the launch do
 * nothing, which TemProgramaOrigem can tell beforehand.
 */
#include "framework/Origem.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "framework/ChaveOrigem.h"
#include "framework/CodigoMensal.h"
#include "framework/Datas.h"
#include "framework/ExecutaModulo.h"
#include "framework/Registro.h"
#include "win32/Crt.h"

namespace {

constexpr DWORD ORIGEM_IMPORTACAO = 21;
constexpr DWORD ORIGEM_LOTE = 22;
constexpr DWORD ORIGEM_CONCILIACAO = 24;

// Descriptions by module code; index 0 is not a code, an empty one adds
// nothing to the text.
constexpr std::array<const char*, 52> DESCRICOES = {
    "",
    "Financeiro - Provisão de variação Cambial",
    "JX Fiscal - Entradas",
    "JX Patrimonial",
    "Financeiro - Contas a receber",
    "Comercial - Nota Fiscal",
    "Financeiro - Contas a pagar",
    "Estoque",
    "Financeiro - Tesouraria",
    "JX Fiscal - Saídas",
    "JX Fiscal - Serviços prestados",
    "JX Fiscal - Serviços tomados",
    "ECF - Cupom Fiscal",
    "JX Fiscal - Impostos",
    "Financeiro - Baixa contas a receber",
    "Financeiro - Baixa contas a pagar",
    "JXFiscal - Rubricas",
    "Gerador de Lançamentos",
    "Compras - Registro de entradas",
    "Compras - Ordem de compra",
    "Compras - Conhecimento de transporte",
    "Origem: Importação",
    "Origem: Lote",
    "Comercial - Pedido",
    "Conciliação",
    "Compras - Solicitação de Cotação",
    "Folha - Pagamentos",
    "Folha - Décimo Terceiro",
    "Folha - Férias",
    "Folha - Rescisão",
    "ECF",
    "Gerenciador - Faturamento",
    "",
    "Gerenciador - Acompanhamento de Serviços",
    "Gerenciador - Contratos",
    "Gerenciador - Adicional de Contrato",
    "Gerenciador - Faturamento",
    "",
    "Gerenciador - Atendimento Técnico",
    "Compras - Cotação de Preços",
    "Comercial - DARF",
    "Estoque - MRP",
    "Compras - Solicitação de Compra",
    "Estoque - RI",
    "Produção - Apontamento da Produção",
    "Contábil",
    "Escrita Fiscal",
    "Folha",
    "Produção - Remessa para Industrialização",
    "Produção - Gestão da Manutenção",
    "Folha - Financeiro",
    "Produção - Ordem de Produção",
};

// One module code and the program that opens its documents. Several codes may name the same
// program, with or without a switch of their own such as -M31. Each `chaves` must hold a "%s",
// since ExecutaProgramaOrigem replaces it without checking that it was found.
struct ProgramaOrigem {
  DWORD modulo;
  int linhaProduto;
  const char* programa;
  const char* chaves;  // "%s": the monthly code
};

// Rows 4 ZR, 5 BQ, 3 KZ, 7 ZW, 16 JW, 9 YK, 20 QZ of the product table.
constexpr ProgramaOrigem PROGRAMAS[] = {
    {4, 4, "ZRReceber", "-P%s"},
    {6, 4, "ZRPagar", "-P%s"},
    {8, 4, "ZRTesouraria", "-P%s"},
    {14, 4, "ZRBaixaReceber", "-P%s"},
    {15, 4, "ZRBaixaPagar", "-P%s"},
    {5, 5, "BQNotaFiscal", "-T2 -P%s"},
    {23, 5, "BQPedido", "-P%s"},
    {7, 3, "KZEstoque", "-P%s"},
    {18, 7, "ZWEntradas", "-P%s"},
    {19, 7, "ZWOrdemCompra", "-P%s"},
    {20, 7, "ZWConhecimento", "-P%s"},
    {26, 16, "JWFolha", "-P%s"},
    {27, 16, "JWFolha", "-P%s"},
    {28, 16, "JWFolha", "-P%s"},
    {29, 16, "JWFolha", "-P%s"},
    {50, 16, "JWFinanceiro", "-P%s"},
    {31, 9, "YKGerenciador", "-P%s -M31"},
    {33, 9, "YKGerenciador", "-P%s -M33"},
    {34, 9, "YKGerenciador", "-P%s -M34"},
    {35, 9, "YKGerenciador", "-P%s -M35"},
    {36, 9, "YKGerenciador", "-P%s -M36"},
    {38, 9, "YKGerenciador", "-P%s -M38"},
    {44, 20, "QZProducao", "-T\"AP\" -P%s"},
    {48, 20, "QZProducao", "-T\"NF\" -P%s"},
    {49, 20, "QZManutencao", "-P%s"},
    {51, 20, "QZOrdemProducao", "-P%s"},
};

// The module codes in the table are unique, so the first match is the only one.
const ProgramaOrigem* ProcuraPrograma(DWORD modulo) {
  const auto it = std::find_if(std::begin(PROGRAMAS), std::end(PROGRAMAS),
                               [modulo](const ProgramaOrigem& p) { return p.modulo == modulo; });
  return it == std::end(PROGRAMAS) ? nullptr : it;
}

DWORD ModuloDaPalavra(DWORD palavra) {
  DWORD modulo = 0;
  DesmontaOrigem(palavra, 0, nullptr, &modulo, nullptr);
  return modulo;
}

// The company as the text between the quotes of -E"...": the runtime that
// splits the child's command line gives it back byte for byte, quotes and
// backslashes included.
std::string EntreAspas(std::string_view texto) {
  std::string resultado;
  // Backslashes are counted and held back until the next character shows whether they must be
  // doubled: a\b stays a\b, a\"b becomes a\\\"b, and a text ending in one backslash ends in two,
  // so that the closing quote is not escaped.
  std::size_t barras = 0;
  for (const char c : texto) {
    if (c == '\\') {
      ++barras;
      continue;
    }
    // Backslashes before a quote are doubled and the quote escaped.
    resultado.append(c == '"' ? 2 * barras + 1 : barras, '\\');
    resultado += c;
    barras = 0;
  }
  // Before the closing quote they are doubled too.
  resultado.append(2 * barras, '\\');
  return resultado;
}

}  // namespace

CString GetDescricaoOrigem(DWORD palavra, WORD mesano) {
  DWORD chave = 0;
  DWORD modulo = 0;
  WORD mesanoOrigem = 0;
  DesmontaOrigem(palavra, mesano, &chave, &modulo, &mesanoOrigem);

  // A code of 52 or more lies past the table and is treated like an empty description.
  const char* descricao = modulo < DESCRICOES.size() ? DESCRICOES[modulo] : "";
  CString texto;
  // These two descriptions already begin with "Origem: ", so they take no "Módulo " before them.
  if (modulo == ORIGEM_IMPORTACAO || modulo == ORIGEM_LOTE)
    texto = descricao;
  else
    texto = CString("Módulo ") + descricao;

  if (modulo != ORIGEM_CONCILIACAO) {
    char data[TAMANHO_TEXTO_DATA];
    MesAnoParaString(mesanoOrigem, data, FALSE);
    texto += " - Mês/Ano: ";
    texto += data;
  }
  // The longest LONG, "-2147483648", needs 12 bytes with its terminator.
  char numero[16];
  texto += " - Chave: ";
  texto += _ltoa(static_cast<LONG>(chave), numero, 10);
  return texto;
}

void GetProgramaOrigem(DWORD modulo, int& linhaProduto, CString& programa, CString& chaves) {
  const ProgramaOrigem* encontrado = ProcuraPrograma(modulo);
  if (!encontrado) return;
  linhaProduto = encontrado->linhaProduto;
  programa = encontrado->programa;
  chaves = encontrado->chaves;
}

bool TemProgramaOrigem(DWORD palavra) { return ProcuraPrograma(ModuloDaPalavra(palavra)) != nullptr; }

void ExecutaProgramaOrigem(const char* empresa, WORD usuario, DWORD sessao, DWORD palavra, WORD mesano) {
  DWORD chave = 0;
  DWORD modulo = 0;
  WORD mesanoOrigem = 0;
  DesmontaOrigem(palavra, mesano, &chave, &modulo, &mesanoOrigem);

  int linhaProduto = 0;
  CString programa;
  CString modelo;
  GetProgramaOrigem(modulo, linhaProduto, programa, modelo);
  // `programa` starts empty and GetProgramaOrigem leaves it so for a code it does not find, which
  // makes this the test for "no program".
  if (programa.IsEmpty()) return;

  const CString codigo = FormataCodigoMensal(MontaCodigoMensal(mesanoOrigem, chave));
  std::string chaves(static_cast<const char*>(modelo));
  // For module 5 the template "-T2 -P%s" keeps its -T2 and gets the code right after -P.
  chaves.replace(chaves.find("%s"), 2, static_cast<const char*>(codigo));

  // GetPathModulo gives the folder with its trailing backslash, so the file name follows directly.
  const CString caminho = GetPathModulo(linhaProduto) + programa + ".exe";
  CString parametros;
  // Company "EMP", user 7 and session 12 give -E"EMP" -U7 -L12 before the switches; a null company
  // is written as an empty one. The temporary string from EntreAspas lives until the call ends, so
  // its c_str() stays valid.
  parametros.Format("-E\"%s\" -U%u -L%u %s", EntreAspas(empresa ? empresa : "").c_str(),
                    static_cast<unsigned>(usuario), static_cast<unsigned>(sessao), chaves.c_str());
  ExecutaPrograma(caminho, parametros, TRUE);
}
