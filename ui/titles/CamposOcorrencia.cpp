/*
 * Reads single fields out of an occurrence record kept as raw bytes, and maps occurrence types to
 * their texts. The accessors copy a field from its fixed byte position, while the two text
 * functions share one table lookup that answers null for a type outside the table. Nothing here
 * changes a record or keeps state.
 */
#include "ui/titles/CamposOcorrencia.h"

#include <cstddef>
#include <cstring>
#include <iterator>

namespace {

// Byte positions within the record; they must follow the server's layout, as nothing checks them
// when compiling. The date takes bytes 12 and 13, and the compensation number bytes 20 to 23.
constexpr std::size_t POSICAO_DATA = 12;
constexpr std::size_t POSICAO_MOTIVO = 14;
constexpr std::size_t POSICAO_TIPO = 18;
constexpr std::size_t POSICAO_COMPENSACAO = 20;

// Copies the bytes instead of casting the pointer, because a field may lie at a position its
// type's alignment does not allow.
template <class Campo>
Campo Le(const tagREG_OCORRENCIA_1_PS& ocorrencia, std::size_t posicao)
{
  Campo valor{};
  std::memcpy(&valor, ocorrencia.bytes + posicao, sizeof valor);
  return valor;
}

struct DescricaoTipo {
  const char* nome;
  const char* legenda;
};

// By type, 1 to 13.
constexpr DescricaoTipo TIPOS[] = {
    {"Prorrogação", nullptr},
    {"Substituição", nullptr},
    {"Inadimplência", "Baixa por Inadimplência"},
    {"Devolução", "Baixa por Devolução"},
    {"Abatimento", "Baixa por Abatimento"},
    {"Compensação", nullptr},
    {nullptr, "Ocorrências Gerais"},
    {"Variação Cambial", nullptr},
    {"Negativação (SERASA)", "Negativação (SERASA)"},
    {"Baixa de Negativação (SERASA)", "Baixa de Negativação (SERASA)"},
    {"Negativação (EQUIFAX)", "Negativação (EQUIFAX)"},
    {"Baixa de Negativação (EQUIFAX)", "Baixa de Negativação (EQUIFAX)"},
    {"Retorno de Cobrança", "Retorno de Cobrança"},
};

const DescricaoTipo* Descricao(BYTE tipo)
{
  // The table starts at type 1, so type 6 reads index 5, "Compensação"; type 0 would read before
  // the table and 14 past its end.
  if (tipo == 0 || tipo > std::size(TIPOS)) return nullptr;
  return &TIPOS[tipo - 1];
}

}  // namespace

WORD DataOcorrencia(const tagREG_OCORRENCIA_1_PS& ocorrencia) { return Le<WORD>(ocorrencia, POSICAO_DATA); }

BSTR MotivoOcorrencia(const tagREG_OCORRENCIA_1_PS& ocorrencia)
{
  return Le<BstrSlot>(ocorrencia, POSICAO_MOTIVO).Resolve();
}

BYTE TipoOcorrencia(const tagREG_OCORRENCIA_1_PS& ocorrencia) { return ocorrencia.bytes[POSICAO_TIPO]; }

LONG NumeroCompensacao(const tagREG_OCORRENCIA_1_PS& ocorrencia) { return Le<LONG>(ocorrencia, POSICAO_COMPENSACAO); }

tagREG_COMPENSACAOPS ComoCompensacao(const tagREG_OCORRENCIA_1_PS& ocorrencia)
{
  // Stops the build if the two layouts ever differ in size, as the copy below would then read or
  // write past a record.
  static_assert(sizeof(tagREG_COMPENSACAOPS) == sizeof ocorrencia);
  tagREG_COMPENSACAOPS compensacao;
  std::memcpy(&compensacao, ocorrencia.bytes, sizeof compensacao);
  return compensacao;
}

const char* NomeTipoOcorrencia(BYTE tipo)
{
  const DescricaoTipo* descricao = Descricao(tipo);
  // Null has two causes: a type outside the table, or one listed without a name, such as 7, which
  // has just a caption.
  return descricao != nullptr ? descricao->nome : nullptr;
}

const char* LegendaTipoOcorrencia(BYTE tipo)
{
  const DescricaoTipo* descricao = Descricao(tipo);
  return descricao != nullptr ? descricao->legenda : nullptr;
}
